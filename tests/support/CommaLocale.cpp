/*
 * Compiles the de_DE locale with UTF-8 into parent/locales by running localedef, then runs locale
 * decimal_point under that locale to confirm it. Every failure lands in the result's error instead
 * of stopping the test, so the caller checks error before using directory and name.
 */
#include "CommaLocale.h"

#include "RunProgram.h"

#include <filesystem>

namespace xantest {

CommaLocale makeCommaLocale(std::string const& parent)
{
    CommaLocale made{parent + "/locales", "de_DE.UTF-8", ""};
    std::error_code ignored;
    std::filesystem::create_directories(made.directory, ignored);
    RunRequest compile;
    compile.program = "/usr/bin/localedef";
    // The output is written as directory/name, the layout that LOCPATH=directory with LC_ALL=name
    // looks up.
    compile.arguments = {"-i", "de_DE", "-f", "UTF-8", made.directory + "/" + made.name};
    compile.environment = {"PATH=/usr/bin:/bin"};
    RunResult const compiled = runProgram(compile);
    // localedef ends with status 1 for warnings about the source, and still writes the locale.
    if (!compiled.exited || compiled.status > 1 ||
        !std::filesystem::exists(made.directory + "/" + made.name)) {
        made.error = "localedef could not make " + made.name + ": " + compiled.err;
        return made;
    }
    RunRequest ask;
    ask.program = "/usr/bin/locale";
    ask.arguments = {"decimal_point"};
    ask.environment = {"PATH=/usr/bin:/bin", "LC_ALL=" + made.name, "LOCPATH=" + made.directory};
    RunResult const answer = runProgram(ask);
    // locale prints the value followed by a newline.
    if (answer.out != ",\n")
        made.error =
            "the decimal point of " + made.name + " is not a comma: " + answer.out + answer.err;
    return made;
}

}  // namespace xantest
