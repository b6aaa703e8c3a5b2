#pragma once

#include "foundation/U_String.h"

// Takes a name in the model's identifier form apart without parsing it: the marker bytes (see
// P_MetIdentifier), "{...}" groups and "::" are all it looks at. Nothing fails: a missing part is
// the empty text or false.
// The forms with a type text ignore it; they exist for callers that pass extractors by pointer.
class IdentifierFields {
public:
    static U_String getSignature(U_String const& name);
    static U_String getSignature(U_String const& name, U_String const& type);
    static U_String getIdentifier(U_String const& name);
    static U_String getIdentifier(U_String const& name, U_String const& type);
    static U_String getName(U_String const& name);
    static U_String getName(U_String const& name, U_String const& type);
    static U_String getScope(U_String const& name);
    static U_String getScope(U_String const& name, U_String const& type);
    static U_String getTemplateParams(U_String const& name);
    static U_String getTemplateParams(U_String const& name, U_String const& type);
    static U_String getFunctionParams(U_String const& name);
    static U_String getFunctionParams(U_String const& name, U_String const& type);
    // The key that all overloads of a function share: the first parameter becomes one blank.
    static U_String getOverloadFuncName(U_String const& name);
    static U_String getOverloadFuncName(U_String const& name, U_String const& type);
    static bool isTemplateScope(U_String const& name);
    static bool isTemplateScope(U_String const& name, U_String const& type);
    static bool isIdFunc(U_String const& name);
    static bool isExternC(U_String const& name);
    static bool isDpdtName(U_String const& name);
    static char const* stripTemplateParams(U_String const& name);
    static char const* getParsedString(U_String const& word);
    static char const* getFullname(char const* name);
};
