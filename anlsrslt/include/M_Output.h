#pragma once

#include <utility>
#include <vector>

#include "M_Diagnostic.h"
#include "M_IOFormat.h"
#include "frame/KX_String.h"

// The diagnostic output of a run: one current writer, chosen by its kind when it is opened.
// Every opening replaces the current writer as a whole (closing the old one first) and starts
// the counts again.
class M_Output {
public:
    M_Output() = delete;

    static void open(KX_String const& source, M_IOFormat::Type kind);
    static void open_errfile(KX_String const& errorFile, M_IOFormat::Type kind);
    // Continues an existing diagnostic file in its own format, whatever kind was asked for.
    static void append(KX_String const& source, KX_String const& outputDirectory,
                       M_IOFormat::Type kind);
    static void append(KX_String const& source, M_IOFormat::Type kind);

    static void open_simple();
    static void open_errfile_simple(KX_String const& errorFile);
    static void open_format();
    static void open_null();
    static void open_ferrin(KX_String const& source);
    static void open_errfile_ferrin(KX_String const& errorFile);
    static void append_errfile_ferrin(KX_String const& errorFile);
    static void append_ferrin(KX_String const& source);
    static void open_ferrin2(KX_String const& source);
    static void open_errfile_ferrin2(KX_String const& errorFile);
    static void append_errfile_ferrin2(KX_String const& errorFile);
    static void append_ferrin2(KX_String const& source);

    static void information(U_BPtr<M_Diagnostic> const& diagnostic);
    static void error(U_BPtr<M_Diagnostic> const& diagnostic);

    using MessageTexts = std::vector<std::pair<U_String, U_String>>;
    static void supSuppression(int kind, U_Location const& tagLocation, U_String const& tag,
                               MessageTexts const& messages, U_Location const& start,
                               U_Location const& end);
    static void supSuppression(U_Location const& tagLocation, U_String const& tag,
                               MessageTexts const& messages, U_Location const& start);
    static void supLocation(U_Location const& tagLocation, U_String const& tag,
                            U_Location const& start, U_Location const& end);
    static void supLocation(U_Location const& tagLocation, U_String const& tag,
                            U_Location const& start);

    // Hands what the current writer holds to its file; when that fails, the writer is closed and
    // deleted and its exception passes on.
    static void flush();
    // Closes and deletes the current writer; the counts keep their values.
    static void close();
    static int numberOfInformations();
    static int numberOfErrors();

private:
    static void append_errfile(KX_String const& source, KX_String const& outputDirectory,
                               M_IOFormat::Type kind);
};

// Hard errors go to M_Output::error, everything else to M_Output::information.
void M_outputDiagnostic(U_BPtr<M_Diagnostic> const& diagnostic);
