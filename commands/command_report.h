// What every command shares: a failure with its exit status, reported after
// the program's name; its outputs, written whole and checked; and the check
// of the simulated machine it works on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A failure with its message; the exit status tells usage errors (2) from
// failures of the work (1); 0 is a message for standard output (--help).
struct Failure {
    int status;
    std::string message;
};

// Writes the failure's message (to standard output for status 0, else to
// standard error after the program's name) and returns its status; help
// that cannot be written to standard output is a failure (1), said so.
int Report(const char* program, const Failure& failure);

// Writes the bytes whole to the file, or to standard output for "-", and
// makes sure they went out (standard output flushed); a failure (status 1)
// names `what` they are ("the job"), where they were to go and why not.
bool WriteOutput(const std::string& what, const std::string& path, const char* data, size_t size, Failure& failure);

// Whether everything the command wrote to standard output went out
// (flushed); a failure (status 1) naming `what` it wrote there otherwise.
bool CheckStandardOutput(const std::string& what, Failure& failure);

// The folder of a file's path: "." for a bare name.
std::string FolderOfFile(const std::string& path);

// Whether two outputs, each a file or "-" for standard output, are one
// place: both "-", or one file however named (through a link, with ./, a
// hard link, /dev/stdout).  A file that is not there yet is no place, and
// the null device, which keeps nothing, is none either.
bool SamePlace(const std::string& one, const std::string& other);

// A file a command writes or reads: the option that names it ("-o"; null
// for a file the command reads without being told, such as its printer's
// driver files), the name given and what it holds ("the job"); for an
// unnamed file, what it is and who reads it ("a file of the printer's
// driver, which psprint reads").
struct NamedFile {
    const char* option;
    std::string path;
    std::string what;
};

// A folder whose files another keeps, those there now and those made there
// later (the spooler's), and what it is.
struct KeptFolder {
    std::string path;
    std::string what;
};

// Why an output may not be written: it is one of the files the command
// reads, however either is named (SamePlace), so that writing it would
// destroy what the command reads ("-o my.ppd and --ppd my.ppd are one file:
// the job would be written over the PPD psprint reads"), or a file in a
// kept folder, however it is reached (links followed, /proc/self/fd/N, a
// hard link); empty when none is.  Empty paths are none.
std::string OutputOverInput(const char* program, const std::vector<NamedFile>& outputs,
                            const std::vector<NamedFile>& inputs, const std::vector<KeptFolder>& folders);

// The simulated machine's settings must all be taken and its folders be
// there (winsim::SimulationStartErrors says why not, a line each, which the
// failure gives each after the program's name): a command checks them
// before it does anything else.
bool CheckSimulatedMachine(const char* program, Failure& failure);
