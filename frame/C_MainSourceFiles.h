#pragma once

class C_CmdArgs;
class KX_Filename;
class U_Filename;
class U_Location;

// The files named as sources on the command line and the cross-module file. The product's
// implicit file never is one.
void C_clearMainSourceFileCache();
void C_addMainSourceFile(U_Filename const& file);
bool C_isMainSourceFile(C_CmdArgs const& args, U_Filename const& file);
bool C_isMainSourceFile(U_Filename const& file);
bool C_isMainSourceFile(C_CmdArgs const& args, U_Location const& location);
bool C_isMainSourceFile(U_Location const& location);

// A file under one of the "quiet" entries (a byte prefix of its real path) that is no main
// source file. Answers are cached per file unless the debug keyword "always-first" is given.
bool C_isSuppressedFile(C_CmdArgs& args, U_Filename const& file);
bool C_isSuppressedFile(C_CmdArgs& args, U_Location const& location);
bool C_isSuppressedFile(C_CmdArgs& args, KX_Filename const& file);
bool C_isSuppressedFile(U_Location const& location);
bool C_isSuppressedFile(KX_Filename const& file);
