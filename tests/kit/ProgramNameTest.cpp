// The program's short name, which its logs and its own X atoms carry.

#include "support/ProgramName.h"
#include "host/x11/X11AtomName.h"

#include <gtest/gtest.h>

TEST(ProgramName, ComesFromTheSignaturesLastWordElseTheExecutable)
{
	// No application yet: this test's own executable.
	EXPECT_EQ(kit::ProgramName(), "programnametest");

	const struct
	{
		const char* signature;
		const char* name;
		const char* atom;
	} cases[] = {
		{"application/x-vnd.pxn-Quelva", "quelva", "_QUELVA_SELECTION"},
		{"application/x-vnd.Other-Paint2", "paint2", "_PAINT2_SELECTION"},
		{"application/plain", "plain", "_PLAIN_SELECTION"},
		{"application/x-vnd.a-b_c", "bc", "_BC_SELECTION"},
		// Nothing usable in it: the name stays what it was.
		{"application/x-vnd.", "bc", "_BC_SELECTION"},
		{"", "bc", "_BC_SELECTION"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.signature);
		kit::SetProgramSignature(c.signature);
		EXPECT_EQ(kit::ProgramName(), c.name);
		EXPECT_EQ(host::x11::ProgramAtomName("SELECTION"), c.atom);
	}
}
