#pragma once

#include "P_AnalysisRecords.h"
#include "P_IterConts.h"

#include <string_view>

// Literal records ("LIT" lines), read when a client asked for literals: one P_Literal per place
// (file, line, column), the first one read for a place kept.
class LiteralHandler {
public:
    static constexpr char const* TAG = "LIT";

    static void handleLine(std::string_view line);
    static void handleLine(std::string_view line, P_LiteralCont& literals);
    // Null for a malformed record: a wrong tag or literal-type word, or a missing field.
    static U_BPtr<P_Literal> createRecord(std::string_view line);

    static P_Literal::Sign interpretSign(char sign);
    static P_Literal::Location interpretLocation(char location);
    static P_Literal::Context interpretContext(char context);
    // The word has two letters: kind, then modifier.
    static unsigned int interpretLitType(std::string_view type);
    static unsigned char interpretSuffix(std::string_view suffix);
};

void P_configureNeedLiteral();
P_LiteralCont& P_getLiteralCont();

// External-variable records ("EXTV" lines): kept by subject name when both names are symbols
// of the model as it stands when the record is read.
class ExternVarHandler {
public:
    static constexpr char const* TAG = "EXTV";

    static void configure();
    static void handleLine(std::string_view line);
};

void P_configureNeedExternVar();
P_ExternVarCont& P_getExternVarCont();
