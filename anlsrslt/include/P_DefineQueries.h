#pragma once

class P_Define;

// The questions about a define that P_DefineAccessors.h does not already answer: the remaining
// code and flag tests, the parts of the qualified name, special members and overload names.
// Each takes a non-null define (a null one ends the run as a consistency error) unless it says
// otherwise; texts come back stored once for the run, so equal texts are equal pointers.

char const* P_getDefineUniqueName(P_Define* def);

bool P_isDefineTypedef(P_Define* def);
bool P_isDefineEnumerator(P_Define* def);
// A member counts as a variable.
bool P_isDefineVariable(P_Define* def);
bool P_isDefineMember(P_Define* def);
bool P_isDefineFunctionParameter(P_Define* def);
// No null test: a define whose type text is "nb" or "ub".
bool P_isDefineBitfield(P_Define* def);
// A struct counts as a class. A tag whose type text is not of the tag form is none of these.
bool P_isDefineClass(P_Define* def);
bool P_isDefineStruct(P_Define* def);
bool P_isDefineUnion(P_Define* def);

bool P_hasDefineFileScope(P_Define* def);
bool P_hasDefineBlockScope(P_Define* def);
bool P_hasDefinePrototypeScope(P_Define* def);
bool P_hasDefineClassScope(P_Define* def);
bool P_hasDefineTemplateScope(P_Define* def);
bool P_hasDefineNamespaceScope(P_Define* def);
bool P_isDefineInHeader(P_Define* def);

bool P_isDefineFunctionMacro(P_Define* def);
bool P_isDefineObjectMacro(P_Define* def);
bool P_isDefineInline(P_Define* def);
bool P_isDefineVirtual(P_Define* def);
bool P_isDefinePureVirtual(P_Define* def);
bool P_hasDefineStaticStorage(P_Define* def);
bool P_isDefinePOD(P_Define* def);
bool P_isDefineAggregate(P_Define* def);
bool P_isDefineExplicitPublic(P_Define* def);
bool P_isDefineExplicitProtected(P_Define* def);
bool P_isDefineExplicitPrivate(P_Define* def);
bool P_isDefineImplicitPublic(P_Define* def);
bool P_isDefineImplicitPrivate(P_Define* def);
bool P_isDefineGetter(P_Define* def);
bool P_isDefineSetter(P_Define* def);

// Parts of the qualified name in the model's marked form, each computed once per name and type.
char const* P_getDefineSimpleIdentifier(P_Define* def);
char const* P_getDefineIdentifier(P_Define* def);
// For a function with its parameter list.
char const* P_getDefineUnqualName(P_Define* def);
char const* P_getDefineFunctionParameters(P_Define* def);
char const* P_getDefineTemplateParameters(P_Define* def);

bool P_isDefineConstructor(P_Define* def);
bool P_isDefineCopyConstructor(P_Define* def);
bool P_isDefineAssignmentOperator(P_Define* def);
bool P_isDefineMain(P_Define* def);
// For anything but a function, the qualified and the unqualified name themselves.
char const* P_getDefineOverloadFuncQualName(P_Define* def);
char const* P_getDefineOverloadFuncUnqualName(P_Define* def);

// The display form of a text in the model's marked form.
char const* P_getOutputString(char const* text);
// A word in the metric files' identifier notation, decoded and stored.
char const* P_parseString(char const* word);
char const* P_stripTemplateParams(P_Define* def);
