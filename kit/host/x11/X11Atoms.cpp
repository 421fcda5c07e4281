// The atom table.

#include "host/x11/X11Atoms.h"

#include "host/x11/X11AtomName.h"

#include <algorithm>
#include <string>

namespace host::x11 {

namespace {

// In the order of AtomId.
const char* const kAtomNames[kAtomCount] = {
	"WM_PROTOCOLS",
	"WM_DELETE_WINDOW",
	"WM_CLIENT_MACHINE",
	"_NET_WM_NAME",
	"_NET_WM_PID",
	"_NET_WM_ICON",
	"_NET_WM_WINDOW_TYPE",
	"_NET_WM_WINDOW_TYPE_NORMAL",
	"_NET_WM_WINDOW_TYPE_DIALOG",
	"_NET_WM_WINDOW_TYPE_POPUP_MENU",
	"_NET_ACTIVE_WINDOW",
	"WM_S0",
	"_MOTIF_WM_HINTS",
	"UTF8_STRING",
	"CLIPBOARD",
	"PRIMARY",
	"TARGETS",
	"TIMESTAMP",
	"MULTIPLE",
	"ATOM_PAIR",
	"CLIPBOARD_MANAGER",
	"SAVE_TARGETS",
	"TEXT",
	"text/plain",
	"text/plain;charset=utf-8",
	"INCR",
	"SELECTION", // the program's own: its name goes before
	"PRIMARY",	 // the same
	"ACTIVATE",
	"_XSETTINGS_S0",
	"_XSETTINGS_SETTINGS",
};

} // namespace

// Works on a copy of the table in which the three own entries are swapped for names specific to
// the program. Atoms come back in the order of the names, so the first kAtomCount match AtomId and
// the rest match `more`; `moreAtoms` needs room for more.size() entries.
void Atoms::Intern(::Display* display, const std::vector<std::string>& more, Atom* moreAtoms)
{
	std::vector<const char*> names(kAtomNames, kAtomNames + kAtomCount);
	// These strings must live until XInternAtoms returns, since `names` holds only pointers into
	// them.
	const std::string selection = ProgramAtomName(kAtomNames[kOwnSelection]);
	const std::string activate = ProgramAtomName(kAtomNames[kOwnActivate]);
	const std::string primary = ProgramAtomName(kAtomNames[kOwnPrimary]);
	names[kOwnSelection] = selection.c_str();
	names[kOwnPrimary] = primary.c_str();
	names[kOwnActivate] = activate.c_str();
	for (const std::string& name : more)
		names.push_back(name.c_str());
	std::vector<Atom> atoms(names.size());
	// False for only_if_exists makes the server create the names it does not know yet, instead of
	// answering None.
	XInternAtoms(display, const_cast<char**>(names.data()), int(names.size()), False, atoms.data());
	std::copy(atoms.begin(), atoms.begin() + kAtomCount, fAtoms);
	std::copy(atoms.begin() + kAtomCount, atoms.end(), moreAtoms);
}

} // namespace host::x11
