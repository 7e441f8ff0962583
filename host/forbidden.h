// The game reaches files only through the machine (Machine::ReadPicture):
// this header, put before every source file of the game's layers by the
// build (host/CMakeLists.txt, cuerpo_game_guard), makes a call to the file
// system there fail to compile, naming the call.
//
// The headers that declare those names are read first, so that whatever
// the game includes later finds them read already; then each name is
// poisoned, and any later use of it is an error ("attempt to use poisoned").
// A test (tests/layers/forbidden_test.sh) compiles calls of each kind.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iosfwd>

// The C library's files and streams.
#pragma GCC poison fopen freopen fdopen fmemopen tmpfile tmpnam fread fwrite fgetc getc fgets
#pragma GCC poison fputc fputs fprintf fscanf fseek ftell rewind fclose
// The system's files and folders.
#pragma GCC poison openat creat opendir fdopendir readdir scandir lstat fstat faccessat
#pragma GCC poison unlink mkdir rmdir chdir getcwd realpath readlink mkfifo
// Names too plain to poison (the game has variables called "open"): only
// their calls fail, on a name that says why.
#define open(...) the_game_reaches_files_only_through_the_machine(__VA_ARGS__)
#define access(...) the_game_reaches_files_only_through_the_machine(__VA_ARGS__)
#define stat(...) the_game_reaches_files_only_through_the_machine(__VA_ARGS__)
// The C++ library's.
#pragma GCC poison ifstream ofstream fstream filebuf basic_ifstream basic_ofstream
#pragma GCC poison basic_fstream basic_filebuf filesystem
