#ifndef QUELVA_SIGNATURE_H
#define QUELVA_SIGNATURE_H

// The program's application signature; the resource block stores the same string.
#define QUELVA_SIGNATURE "application/x-vnd.pxn-Quelva"

constexpr char kAppSignature[] = QUELVA_SIGNATURE;

#endif
