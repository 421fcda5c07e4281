// The Cache: every object readers may ask about, each with what a reader
// would otherwise ask for one call at a time, and the objects that come and
// go as signals, as readers that keep a copy of the tree expect.

#include "host/atspi/AtspiBridge.h"
#include "host/atspi/AtspiStates.h"

#include <cstring>
#include <unordered_set>

namespace kit::atspi {

namespace {

constexpr const char* kCachePath = "/org/a11y/atspi/cache";
constexpr const char* kCache = "org.a11y.atspi.Cache";
// WriteItem fills this in the same order: the object, the application, the parent, index and child
// count, interfaces, name, role, description, states. A change to either needs the other changed
// too.
constexpr const char* kItem = "((so)(so)(so)iiassusau)";

// Compares position by position, so a mere reordering counts as different; AnnounceItems then
// compares sets and still sends nothing.
bool SameIds(const WindowTree& before, const WindowTree& after)
{
	if (before.nodes.size() != after.nodes.size())
		return false;
	for (size_t i = 0; i < before.nodes.size(); i++) {
		if (before.nodes[i].id != after.nodes[i].id)
			return false;
	}
	return true;
}

std::unordered_set<uint32> IdsOf(const WindowTree* tree)
{
	std::unordered_set<uint32> ids;
	if (tree != nullptr) {
		for (const Node& node : tree->nodes)
			ids.insert(node.id);
	}
	return ids;
}

} // namespace

// The application's object has no place on the screen and gets Application where the others get
// Component. EditableText needs both text and the editable flag.
void AtspiBridge::WriteInterfaces(Writer& w, const accessible_info& info, bool isRoot)
{
	w.Open(DBUS_TYPE_ARRAY, "s").String("org.a11y.atspi.Accessible");
	w.String(isRoot ? "org.a11y.atspi.Application" : "org.a11y.atspi.Component");
	if (info.action.Length() > 0)
		w.String("org.a11y.atspi.Action");
	if (info.hasValue)
		w.String("org.a11y.atspi.Value");
	if (info.hasText)
		w.String("org.a11y.atspi.Text");
	if (info.hasText && (info.flags & B_ACCESSIBLE_EDITABLE) != 0)
		w.String("org.a11y.atspi.EditableText");
	w.Close();
}

void AtspiBridge::WriteItem(Writer& w, const Node& node, const WindowTree& tree)
{
	const std::array<uint32, 2> states = StatesOf(node, tree.active);
	w.Open(DBUS_TYPE_STRUCT);
	WriteRef(w, node.id);
	WriteRootRef(w);
	WriteParentRef(w, node);
	w.Int32(IndexInParent(node, tree)).Int32(int32(node.children.size()));
	WriteInterfaces(w, node.info, false);
	w.String(node.info.name.String()).UInt32(node.info.role).String(node.info.description.String());
	w.Open(DBUS_TYPE_ARRAY, "u").UInt32(states[0]).UInt32(states[1]).Close();
	w.Close();
}

// Lists the open windows' nodes only; neither the application's own object nor the window kept in
// fClosed is among them.
void AtspiBridge::AnswerCache(DBusMessage* call, const char* member)
{
	if (strcmp(member, "GetItems") != 0) {
		Fail(call, "org.freedesktop.DBus.Error.UnknownMethod");
		return;
	}
	DBusMessage* reply = fD->message_new_method_return(call);
	if (reply == nullptr)
		return;
	{
		Writer w(fD, reply);
		w.Open(DBUS_TYPE_ARRAY, kItem);
		for (const auto& [window, tree] : fTrees) {
			for (const Node& node : tree->nodes)
				WriteItem(w, node, *tree);
		}
		w.Close();
	}
	Reply(call, reply);
}

// Goes by ids alone. From nodes 1, 2, 3 to 1, 3, 4 it sends RemoveAccessible for 2, then
// AddAccessible for 4; a node that changed but kept its id sends nothing here. A null `before`
// adds the whole window, a null `after` removes it.
void AtspiBridge::AnnounceItems(const WindowTree* before, const WindowTree* after)
{
	if (before != nullptr && after != nullptr && SameIds(*before, *after))
		return;
	const std::unordered_set<uint32> was = IdsOf(before);
	const std::unordered_set<uint32> is = IdsOf(after);
	for (uint32 id : was) {
		if (is.count(id) != 0)
			continue;
		DBusMessage* signal = fD->message_new_signal(kCachePath, kCache, "RemoveAccessible");
		if (signal == nullptr)
			continue;
		{
			Writer w(fD, signal);
			WriteRef(w, id);
		}
		// libdbus keeps its own reference while the signal is queued, so ours is dropped right
		// after. TakeTrees flushes once all windows are compared.
		fD->connection_send(fBus, signal, nullptr);
		fD->message_unref(signal);
	}
	if (after == nullptr)
		return;
	for (const Node& node : after->nodes) {
		if (was.count(node.id) != 0)
			continue;
		DBusMessage* signal = fD->message_new_signal(kCachePath, kCache, "AddAccessible");
		if (signal == nullptr)
			continue;
		{
			Writer w(fD, signal);
			WriteItem(w, node, *after);
		}
		fD->connection_send(fBus, signal, nullptr);
		fD->message_unref(signal);
	}
}

} // namespace kit::atspi
