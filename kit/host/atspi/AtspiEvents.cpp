// What readers hear: a window's latest tree against the one they last heard
// about, as the bus's events. Called at most once a frame, so a drag's values
// reach readers coalesced.

#include "host/atspi/AtspiBridge.h"

#include "host/atspi/AtspiText.h"

#include <algorithm>
#include <cstring>

namespace kit::atspi {

namespace {

constexpr const char* kObject = "org.a11y.atspi.Event.Object";
constexpr const char* kWindow = "org.a11y.atspi.Event.Window";
constexpr const char* kFocus = "org.a11y.atspi.Event.Focus";

bool Has(uint32 flags, uint32 flag)
{
	return (flags & flag) != 0;
}

bool IsOpenMenu(const accessibility::WindowTree* tree)
{
	return tree != nullptr && tree->nodes[0].info.role == B_ACCESSIBLE_WINDOW &&
		   tree->nodes[0].showing;
}

} // namespace

// `type` names what `data` points at: 'i' (int32), 'd' (double), 's' (a
// C string) or 'r' (a node id, sent as its reference).
void AtspiBridge::Emit(const std::string& path, const char* interface, const char* member,
					   const char* detail, int32 one, int32 two, char type, const void* data)
{
	DBusMessage* signal = fD->message_new_signal(path.c_str(), interface, member);
	if (signal == nullptr)
		return;
	{
		Writer w(fD, signal);
		w.String(detail).Int32(one).Int32(two);
		switch (type) {
		case 'd':
			w.Open(DBUS_TYPE_VARIANT, "d").Double(*static_cast<const double*>(data)).Close();
			break;
		case 's':
			w.Open(DBUS_TYPE_VARIANT, "s").String(static_cast<const char*>(data)).Close();
			break;
		case 'r':
			w.Open(DBUS_TYPE_VARIANT, "(so)");
			WriteRef(w, *static_cast<const uint32*>(data));
			w.Close();
			break;
		default:
			w.Open(DBUS_TYPE_VARIANT, "i").Int32(0).Close();
			break;
		}
		w.Open(DBUS_TYPE_ARRAY, "{sv}").Close();
	}
	fD->connection_send(fBus, signal, nullptr);
	fD->message_unref(signal);
}

void AtspiBridge::EmitChild(const std::string& path, const char* detail, int32 index, uint32 child)
{
	Emit(path, kObject, "ChildrenChanged", detail, index, 0, 'r', &child);
}

void AtspiBridge::Compare(const WindowTree* before, const WindowTree* after)
{
	AnnounceItems(before, after);
	if (IsOpenMenu(before) && !IsOpenMenu(after))
		FocusReturned();
	if (after == nullptr) {
		if (before != nullptr) {
			EmitChild(RootPath(), "remove", 0, before->window);
			Emit(PathOf(before->window), kWindow, "Destroy", "", 0, 0, 'i', nullptr);
		}
		return;
	}
	const std::string windowPath = PathOf(after->window);
	if (before == nullptr) {
		const std::vector<uint32> windows = TopWindows();
		const int32 index =
			int32(std::find(windows.begin(), windows.end(), after->window) - windows.begin());
		EmitChild(RootPath(), "add", index, after->window);
		Emit(windowPath, kWindow, "Create", "", 0, 0, 'i', nullptr);
	}
	const bool wasActive = before != nullptr && before->active;
	if (after->active != wasActive) {
		Emit(windowPath, kWindow, after->active ? "Activate" : "Deactivate", "", 0, 0, 'i',
			 nullptr);
		Emit(windowPath, kObject, "StateChanged", "active", after->active, 0, 'i', nullptr);
	}

	// Losses of focus first, so a reader ends on the node that has it.
	static const Node kNone;
	const auto previous = [&](uint32 id) -> const Node& {
		if (before == nullptr)
			return kNone;
		const int32 at = accessibility::FindIndex(*before, id);
		return at >= 0 ? before->nodes[size_t(at)] : kNone;
	};
	if (before != nullptr) {
		for (const Node& old : before->nodes) {
			const int32 at = accessibility::FindIndex(*after, old.id);
			if (old.focused && (at < 0 || !after->nodes[size_t(at)].focused))
				Emit(PathOf(old.id), kObject, "StateChanged", "focused", 0, 0, 'i', nullptr);
		}
	}
	for (const Node& node : after->nodes) {
		CompareNodes(previous(node.id), node);
	}
}

// A closed menu gives the keyboard back to the widget that had it, which never
// lost the focus as far as its window knows: readers hear it again, as a
// toolkit tells it, or would still think it in the menu.
void AtspiBridge::FocusReturned()
{
	for (const auto& [window, tree] : fTrees) {
		for (const Node& node : tree->nodes) {
			if (!node.focused || IsOpenMenu(tree.get()))
				continue;
			const std::string path = PathOf(node.id);
			Emit(path, kObject, "StateChanged", "focused", 1, 0, 'i', nullptr);
			Emit(path, kFocus, "Focus", "", 0, 0, 'i', nullptr);
		}
	}
}

void AtspiBridge::CompareNodes(const Node& before, const Node& after)
{
	const std::string path = PathOf(after.id);
	const accessible_info& was = before.info;
	const accessible_info& now = after.info;
	const bool known = before.id != 0;
	if (after.focused && !before.focused) {
		Emit(path, kObject, "StateChanged", "focused", 1, 0, 'i', nullptr);
		Emit(path, kFocus, "Focus", "", 0, 0, 'i', nullptr);
	}
	// A menu's highlight, told as a toolkit's menus tell it: the item selected,
	// and its menu's selection changed.
	if (Has(now.flags, B_ACCESSIBLE_CURRENT) != Has(was.flags, B_ACCESSIBLE_CURRENT)) {
		Emit(path, kObject, "StateChanged", "selected", Has(now.flags, B_ACCESSIBLE_CURRENT), 0,
			 'i', nullptr);
		if (Has(now.flags, B_ACCESSIBLE_CURRENT))
			Emit(PathOf(after.parent), kObject, "SelectionChanged", "", 0, 0, 'i', nullptr);
	}
	if (!known)
		return;
	if (Has(now.flags, B_ACCESSIBLE_CHECKED) != Has(was.flags, B_ACCESSIBLE_CHECKED))
		Emit(path, kObject, "StateChanged", "checked", Has(now.flags, B_ACCESSIBLE_CHECKED), 0, 'i',
			 nullptr);
	if (strcmp(now.name.String(), was.name.String()) != 0)
		Emit(path, kObject, "PropertyChange", "accessible-name", 0, 0, 's', now.name.String());
	if (strcmp(now.description.String(), was.description.String()) != 0)
		Emit(path, kObject, "PropertyChange", "accessible-description", 0, 0, 's',
			 now.description.String());
	if (now.hasValue && now.value != was.value)
		Emit(path, kObject, "PropertyChange", "accessible-value", 0, 0, 'd', &now.value);
	if (now.hasText && strcmp(now.text.String(), was.text.String()) != 0) {
		const TextChange change = Difference(was.text, now.text);
		if (!change.removed.empty())
			Emit(path, kObject, "TextChanged", "delete", change.start,
				 CountCharacters(change.removed.c_str()), 's', change.removed.c_str());
		if (!change.inserted.empty())
			Emit(path, kObject, "TextChanged", "insert", change.start,
				 CountCharacters(change.inserted.c_str()), 's', change.inserted.c_str());
	}
	if (now.hasText && now.caret != was.caret)
		Emit(path, kObject, "TextCaretMoved", "", now.caret, 0, 'i', nullptr);
	// An empty selection moves with the caret: that is the caret's move.
	const bool selected = now.selectionStart != now.selectionEnd;
	const bool wasSelected = was.selectionStart != was.selectionEnd;
	if (now.hasText && (selected || wasSelected) &&
		(now.selectionStart != was.selectionStart || now.selectionEnd != was.selectionEnd))
		Emit(path, kObject, "TextSelectionChanged", "", 0, 0, 'i', nullptr);
	for (size_t i = 0; i < before.children.size(); i++) {
		if (std::find(after.children.begin(), after.children.end(), before.children[i]) ==
			after.children.end())
			EmitChild(path, "remove", int32(i), before.children[i]);
	}
	for (size_t i = 0; i < after.children.size(); i++) {
		if (std::find(before.children.begin(), before.children.end(), after.children[i]) ==
			before.children.end())
			EmitChild(path, "add", int32(i), after.children[i]);
	}
}

} // namespace kit::atspi
