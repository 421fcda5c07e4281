#ifndef HOST_X11_X11_ATOMS_H
#define HOST_X11_X11_ATOMS_H

// The atoms the host uses, interned in one XInternAtoms call at start-up,
// with whatever other atoms the caller adds to the list (those of drag and
// drop). Atoms named at run time (the launch selection) are interned apart.

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace host::x11 {

enum AtomId {
	kWmProtocols,
	kWmDeleteWindow,
	kWmClientMachine,
	kNetWmName,
	kNetWmPid,
	kNetWmIcon,
	kNetWmWindowType,
	kNetWmWindowTypeNormal,
	kNetWmWindowTypeDialog,
	kNetWmWindowTypePopupMenu,
	kNetActiveWindow,
	kWmS0,
	kMotifWmHints,
	kUtf8String,
	kClipboard,
	kPrimary,
	kTargets,
	kTimestamp,
	kMultiple,
	kAtomPair,
	kClipboardManager,
	kSaveTargets,
	kText,
	kTextPlain,
	kTextPlainUtf8,
	kIncr,
	kOwnSelection,
	kOwnPrimary,
	kOwnActivate,
	kXSettingsS0,
	kXSettingsSettings,
	kAtomCount
};

class Atoms
{
public:
	// `more` are interned in the same round trip, into `moreAtoms` in order.
	void Intern(::Display* display, const std::vector<std::string>& more, Atom* moreAtoms);
	Atom operator[](AtomId id) const { return fAtoms[id]; }

private:
	Atom fAtoms[kAtomCount] = {};
};

} // namespace host::x11

#endif
