#ifndef KIT_COMMAND_LINE_H
#define KIT_COMMAND_LINE_H

namespace kit {

// --help (or -h) and --version, answered on standard output before anything
// else of the application starts; the process then exits 0. Once the
// program has declared its options (ProgramOptions.h), any other option is
// refused on standard error with status 2; other arguments are left alone.
void AnswerStandardArguments();

} // namespace kit

#endif
