#pragma once

#include <cstddef>
#include <string_view>

// The letters and digits of the unpredictable part of a temporary name, as mkstemp's.
inline constexpr std::string_view U_NAME_LETTERS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Puts count letters of U_NAME_LETTERS, chosen at random, at letters. Where the system gives no
// random bytes (a kernel without getrandom, a filter that refuses it), they come from the clock,
// the process and a count of the calls: a name made with O_EXCL is unique all the same, and only
// harder to guess with the random ones.
void U_randomLetters(char* letters, std::size_t count) noexcept;
