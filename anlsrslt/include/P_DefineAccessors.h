#pragma once

class P_Define;

// Questions about a define; report code asks these instead of reading the record. Each takes a
// non-null define (a null one ends the run as a consistency error) unless it says otherwise.

char const* P_getDefineQualName(P_Define* def);
char const* P_getDefineType(P_Define* def);
int P_getDefineLine(P_Define* def);
char const* P_getDefineFilename(P_Define* def);
// The scope part of the qualified name, stored once per name; empty at file level.
char const* P_getDefineScope(P_Define* def);
// Same file proxy and same line; no null test.
bool P_hasDefineSameLocation(P_Define* a, P_Define* b);

bool P_isDefineDeclaration(P_Define* def);
bool P_isDefineDefinition(P_Define* def);
bool P_isDefineRedeclaration(P_Define* def);
bool P_isDefineImplicitSpecialisation(P_Define* def);
bool P_isDefineImplicit(P_Define* def);
bool P_isDefineExplicitSpecialisation(P_Define* def);
bool P_isDefinePartialSpecialisation(P_Define* def);
bool P_isDefineSpecialisation(P_Define* def);

bool P_isDefineLabel(P_Define* def);
bool P_isDefineTag(P_Define* def);
bool P_isDefineFunction(P_Define* def);
bool P_isDefineMacro(P_Define* def);
// A tag whose type text is not of the tag form ("{", a kind letter, two more bytes) is no enum.
bool P_isDefineEnum(P_Define* def);

bool P_hasDefineInternalLinkage(P_Define* def);
bool P_hasDefineExternalLinkage(P_Define* def);
bool P_isDefineDependent(P_Define* def);
