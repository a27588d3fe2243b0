#pragma once
#include <cstdio>

// Each subcommand gets the arguments after its own name and answers the
// exit status (0 success, 1 open/save failed, 2 wrong arguments).
int RunDump(int argc, char** argv);     // cli/Dump.cpp
int RunConvert(int argc, char** argv);  // cli/Dump.cpp
int RunRender(int argc, char** argv);   // cli/Render.cpp
int RunScript(int argc, char** argv);   // cli/Run.cpp
int RunThumbnail(int argc, char** argv);  // cli/Thumbnail.cpp
// convert with --to and -o: many files into one folder (cli/BatchConvert.cpp).
bool IsBatchConvert(int argc, char** argv);
int RunBatchConvert(int argc, char** argv);
// True for a tag a batch conversion gives a member, which then passes it on
// to the one-file form as --image-prefix TAG: 1 to 16 letters, digits, '-'
// or '_' (cli/BatchConvert.cpp).
bool IsImagePrefix(const char* tag);

// The usage of the first commands, as their errors always printed it.
void PrintUsage(FILE* out);
// All of it, as --help prints it and the errors of the later options do.
void PrintFullUsage(FILE* out);
