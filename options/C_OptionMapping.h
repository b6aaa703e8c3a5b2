#pragma once

#include <array>
#include <cstddef>

#include "options/C_Options.h"

// A row of a product's option table or settings table: a word the product accepts (lower-case,
// without the leading "-") and the base accessor of the option it stands for.
struct C_OptionMapping {
    char const* name = nullptr;
    C_OptionAccessor accessor = nullptr;
};

// The one catalogue of options that the eight product tables are made of, so that an option's
// words and its place in the settings listing are written once, and its aliases are the same in
// every product by construction. The tables' row counts follow from it at compile time.
namespace C_OptionCatalogue {
enum Products : unsigned {
    BRIXPP = 1,
    BRIX = 2,
    TOVE = 4,
    SARN = 8,
    BRIXES = BRIX | BRIXPP,
    ALL = BRIXPP | BRIX | TOVE | SARN,
};

inline constexpr bool SHOWN = true;
inline constexpr bool HIDDEN = false;

// The most aliases an option has.
inline constexpr std::size_t maxAliases = 4;

struct OptionWords {
    char const* name;
    C_OptionAccessor accessor;
    unsigned products;
    bool shown;
    std::array<char const*, maxAliases> aliases;
};

inline constexpr OptionWords catalogue[] = {
#define OPTION(kind, name, label, def, products, shown, ...) \
    {name, &C_Options::getAsBase##label, products, shown, {__VA_ARGS__}},
#include "options/C_Options.def"
};

enum class TableKind { options, settings };

// Calls add with every row of a product's table, in catalogue order.
template <class Add>
constexpr void forEachRow(unsigned product, TableKind kind, Add add)
{
    for (OptionWords const& option : catalogue) {
        if ((option.products & product) == 0 || (kind == TableKind::settings && !option.shown)) {
            continue;
        }
        add(C_OptionMapping{option.name, option.accessor});
        if (kind == TableKind::options) {
            for (char const* alias : option.aliases) {
                if (alias != nullptr) {
                    add(C_OptionMapping{alias, option.accessor});
                }
            }
        }
    }
}

constexpr int rowCount(unsigned product, TableKind kind)
{
    int count = 0;
    forEachRow(product, kind, [&count](C_OptionMapping const&) { ++count; });
    return count;
}
}  // namespace C_OptionCatalogue

// The row counts, fixed at build time so that the product table can take them before main.
inline constexpr int C_optionBrixPPTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::BRIXPP, C_OptionCatalogue::TableKind::options);
inline constexpr int C_optionBrixTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::BRIX, C_OptionCatalogue::TableKind::options);
inline constexpr int C_optionToveTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::TOVE, C_OptionCatalogue::TableKind::options);
inline constexpr int C_optionSarnTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::SARN, C_OptionCatalogue::TableKind::options);
inline constexpr int C_optionsToViewBrixPPTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::BRIXPP, C_OptionCatalogue::TableKind::settings);
inline constexpr int C_optionsToViewBrixTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::BRIX, C_OptionCatalogue::TableKind::settings);
inline constexpr int C_optionsToViewToveTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::TOVE, C_OptionCatalogue::TableKind::settings);
inline constexpr int C_optionsToViewSarnTableSize =
    C_OptionCatalogue::rowCount(C_OptionCatalogue::SARN, C_OptionCatalogue::TableKind::settings);

// Each product's option table: every word it accepts, registered names and aliases, in ascending
// byte order, so that the words of one first character stand together for a binary search.
extern C_OptionMapping (&C_optionBrixPPTable)[C_optionBrixPPTableSize];
extern C_OptionMapping (&C_optionBrixTable)[C_optionBrixTableSize];
extern C_OptionMapping (&C_optionToveTable)[C_optionToveTableSize];
extern C_OptionMapping (&C_optionSarnTable)[C_optionSarnTableSize];

// Each product's settings table: the registered names of the options its settings listing
// shows, in ascending byte order.
extern C_OptionMapping (&C_optionsToViewBrixPPTable)[C_optionsToViewBrixPPTableSize];
extern C_OptionMapping (&C_optionsToViewBrixTable)[C_optionsToViewBrixTableSize];
extern C_OptionMapping (&C_optionsToViewToveTable)[C_optionsToViewToveTableSize];
extern C_OptionMapping (&C_optionsToViewSarnTable)[C_optionsToViewSarnTableSize];
