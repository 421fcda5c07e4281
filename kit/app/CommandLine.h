#ifndef KIT_COMMAND_LINE_H
#define KIT_COMMAND_LINE_H

namespace kit {

// --help and --version, answered on standard output before anything else of
// the application starts; the process then exits 0. Every other argument is
// left alone.
void AnswerStandardArguments();

} // namespace kit

#endif
