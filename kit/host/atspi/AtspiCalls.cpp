// What readers ask the bridge, answered from the windows' latest trees.
// Nothing here waits: a request that changes something goes to the window as
// a message, and a caller that floods or sends what it should not gets no
// answer at all.

#include "host/atspi/AtspiBridge.h"
#include "host/atspi/AtspiStates.h"
#include "host/atspi/AtspiText.h"

#include <Application.h>
#include <Message.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kit::atspi {

namespace {

constexpr const char* kPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kIfAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kIfApplication = "org.a11y.atspi.Application";
constexpr const char* kIfAction = "org.a11y.atspi.Action";
constexpr const char* kIfValue = "org.a11y.atspi.Value";
constexpr const char* kIfText = "org.a11y.atspi.Text";
constexpr const char* kIfProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kUnknownMethod = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr const char* kUnknownObject = "org.freedesktop.DBus.Error.UnknownObject";
constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// More calls than this in a second from one caller, and the rest of that
// second goes unanswered.
constexpr int32 kCallsPerSecond = 2000;
// Bounds the memory that callers' names take up; past it Flooded forgets all the counts together.
constexpr size_t kCallersRemembered = 256;

// The id in a node's path; 0 for anything else.
uint32 IdInPath(const char* path)
{
	const size_t prefix = strlen(kPrefix);
	if (path == nullptr || strncmp(path, kPrefix, prefix) != 0)
		return 0;
	const char* digits = path + prefix;
	const size_t length = strlen(digits);
	// Nine digits reach 999999999 at most, which fits both uint32 and the int32 that Ask sends.
	// The digit check also refuses the signs and spaces that strtoul would accept: "42" gives 42,
	// while "+42", "root" and "42/x" give 0.
	if (length == 0 || length > 9 || strspn(digits, "0123456789") != length)
		return 0;
	return uint32(strtoul(digits, nullptr, 10));
}

std::string AppName()
{
	// The application's name is the last word of its signature.
	const char* signature = be_app != NULL ? be_app->Signature() : "";
	// The separator furthest to the right wins: "application/x-vnd.Foo-Bar" gives "Bar". A
	// signature with none of the three is used whole.
	const char* tail =
		std::max({strrchr(signature, '-'), strrchr(signature, '.'), strrchr(signature, '/')});
	return tail != nullptr ? tail + 1 : signature;
}

} // namespace

// Counts each call as it asks, so it must run once per message. The 2000th call within a second is
// still answered and the 2001st is not; the count starts afresh with the first call more than a
// second after the current count began. A message without a sender is treated as flooding.
bool AtspiBridge::Flooded(const char* sender)
{
	if (sender == nullptr)
		return true;
	const bigtime_t now = system_time();
	if (fCallCounts.size() > kCallersRemembered)
		fCallCounts.clear();
	// A caller not seen before starts with zeros for both the time and the count.
	auto& [since, count] = fCallCounts[sender];
	if (now - since > 1000000) {
		since = now;
		count = 0;
	}
	return ++count > kCallsPerSecond;
}

// Takes over the reference to `reply`, sent or not. Null is allowed, so callers may pass on a
// message libdbus had no memory for. A caller that asked for no reply gets none, though the work
// was done.
void AtspiBridge::Reply(DBusMessage* call, DBusMessage* reply)
{
	if (reply == nullptr)
		return;
	if (!fD->message_get_no_reply(call))
		fD->connection_send(fBus, reply, nullptr);
	fD->message_unref(reply);
}

void AtspiBridge::Fail(DBusMessage* call, const char* error)
{
	Reply(call, fD->message_new_error(call, error, nullptr));
}

// The Answer methods and SetProperty return true when they have dealt with the call, errors of
// their own included, and false when the member is unknown to them. Only on false is the error
// sent from here, so a call never gets two answers.
void AtspiBridge::HandleCall(DBusMessage* call)
{
	if (fD->message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL ||
		Flooded(fD->message_get_sender(call)))
		return;
	const char* path = fD->message_get_path(call);
	const char* interface = fD->message_get_interface(call);
	const char* member = fD->message_get_member(call);
	if (path == nullptr || member == nullptr)
		return;
	if (strcmp(path, "/org/a11y/atspi/cache") == 0) {
		AnswerCache(call, member);
		return;
	}

	// The application has no node in any window's tree, so one is made up for the length of this
	// call. Its `tree` stays null, and that is how the methods below tell it from a window's node.
	Node root;
	const Node* node = nullptr;
	const WindowTree* tree = nullptr;
	if (RootPath() == path) {
		root.info.role = accessible_role(kRoleApplication);
		root.info.name = AppName().c_str();
		root.showing = true;
		node = &root;
	} else if (uint32 id = IdInPath(path)) {
		// Zero is no valid id, so a malformed path leaves `node` null and ends as an unknown
		// object, as does an id that Find does not know.
		node = Find(id, &tree);
	}
	if (node == nullptr) {
		Fail(call, kUnknownObject);
		return;
	}
	// D-Bus lets a caller leave the interface out; it then reaches AnswerNode as an empty string.
	const std::string iface = interface != nullptr ? interface : "";
	bool answered = false;
	if (iface == kIfProperties) {
		if (strcmp(member, "Get") == 0)
			answered = AnswerProperty(call, node, tree);
		else if (strcmp(member, "GetAll") == 0)
			answered = AnswerAllProperties(call, node, tree);
		else if (strcmp(member, "Set") == 0)
			answered = SetProperty(call, node, tree);
	} else {
		answered = AnswerNode(call, *node, tree, iface, member);
	}
	if (!answered)
		Fail(call, kUnknownMethod);
}

// Sends the request and does not wait for its outcome. A window that has gone has no messenger any
// more, so a request for one of its nodes is dropped silently.
void AtspiBridge::Ask(const WindowTree& tree, const Node& node, int32 op, float value)
{
	BMessage request(accessibility::kMsgAccessible);
	request.AddInt32("id", int32(node.id));
	request.AddInt32("op", op);
	request.AddFloat("value", value);
	// Held through the send, so WindowGone cannot erase the messenger between finding and using
	// it.
	std::lock_guard lock(fLock);
	auto at = fMessengers.find(tree.window);
	if (at != fMessengers.end())
		at->second.SendMessage(&request);
}

// Writes exactly one variant when it knows the property, and nothing at all when it does not,
// setting `known` to match. The callers depend on this: AnswerProperty throws the untouched reply
// away, and AnswerAllProperties puts the variant straight after the name in a dictionary entry.
void AtspiBridge::WriteProperty(Writer& w, const Node* node, const WindowTree* tree,
								const std::string& interface, const std::string& name, bool* known)
{
	const accessible_info& info = node->info;
	const bool isRoot = tree == nullptr;
	*known = true;
	const auto string = [&](const std::string& value) {
		w.Open(DBUS_TYPE_VARIANT, "s").String(value).Close();
	};
	const auto number = [&](double value) { w.Open(DBUS_TYPE_VARIANT, "d").Double(value).Close(); };
	const auto integer = [&](int32 value) { w.Open(DBUS_TYPE_VARIANT, "i").Int32(value).Close(); };
	if (interface == kIfAccessible && name == "Name") {
		string(info.name.String());
	} else if (interface == kIfAccessible && name == "Description") {
		string(info.description.String());
	} else if (interface == kIfAccessible &&
			   (name == "Locale" || name == "AccessibleId" || name == "HelpText")) {
		string(name == "Locale" ? "en_US.UTF-8" : "");
	} else if (interface == kIfAccessible && name == "Parent") {
		w.Open(DBUS_TYPE_VARIANT, "(so)");
		// The application's parent is the object the registry answered to Embed in TurnOn; every
		// other node's parent is found through the trees.
		if (isRoot)
			w.Ref(fParentName, fParentPath);
		else
			WriteParentRef(w, *node);
		w.Close();
	} else if (interface == kIfAccessible && name == "ChildCount") {
		// The application's children are the open windows, so the count follows fTrees and falls
		// when TakeTrees drops one.
		integer(isRoot ? int32(fTrees.size()) : int32(node->children.size()));
	} else if (interface == kIfApplication && isRoot && name == "ToolkitName") {
		string("kit");
	} else if (interface == kIfApplication && isRoot && name == "Version") {
		string("1.0");
	} else if (interface == kIfApplication && isRoot && name == "AtspiVersion") {
		string("2.1");
	} else if (interface == kIfApplication && isRoot && name == "Id") {
		integer(fAppId);
	} else if (interface == kIfValue && info.hasValue && name == "MinimumValue") {
		number(info.minimum);
	} else if (interface == kIfValue && info.hasValue && name == "MaximumValue") {
		number(info.maximum);
	} else if (interface == kIfValue && info.hasValue && name == "MinimumIncrement") {
		number(info.increment);
	} else if (interface == kIfValue && info.hasValue && name == "CurrentValue") {
		number(info.value);
	} else if (interface == kIfValue && info.hasValue && name == "Text") {
		string("");
	} else if (interface == kIfAction && name == "NActions") {
		// A node has one action or none, and has it when its action text is not empty.
		integer(info.action.Length() > 0 ? 1 : 0);
	} else if (interface == kIfText && info.hasText && name == "CharacterCount") {
		integer(CountCharacters(info.text));
	} else if (interface == kIfText && info.hasText && name == "CaretOffset") {
		integer(info.caret);
	} else {
		*known = false;
	}
}

// The reply is built before it is known whether the property exists, and is thrown away for an
// error when it does not. True is returned throughout, even without memory for a reply, since
// false would make HandleCall send an error on top.
bool AtspiBridge::AnswerProperty(DBusMessage* call, const Node* node, const WindowTree* tree)
{
	std::string interface;
	std::string name;
	Reader args(fD, call);
	if (!args.String(&interface) || !args.String(&name)) {
		Fail(call, kInvalidArgs);
		return true;
	}
	DBusMessage* reply = fD->message_new_method_return(call);
	if (reply == nullptr)
		return true;
	bool known = false;
	{
		Writer w(fD, reply);
		WriteProperty(w, node, tree, interface, name, &known);
	}
	if (!known) {
		fD->message_unref(reply);
		Fail(call, "org.freedesktop.DBus.Error.UnknownProperty");
		return true;
	}
	Reply(call, reply);
	return true;
}

// The lists name what an interface may have, and WriteProperty decides what this node does have:
// asked for Application on a window's node, each name fails the probe and the answer is an empty
// dictionary. An interface not listed here gives the same empty answer, not an error.
bool AtspiBridge::AnswerAllProperties(DBusMessage* call, const Node* node, const WindowTree* tree)
{
	static const char* const kAccessible[] = {"Name",		"Description", "Parent",
											  "ChildCount", "Locale",	   "AccessibleId"};
	static const char* const kApplication[] = {"ToolkitName", "Version", "AtspiVersion", "Id"};
	static const char* const kValue[] = {"MinimumValue", "MaximumValue", "MinimumIncrement",
										 "CurrentValue"};
	static const char* const kText[] = {"CharacterCount", "CaretOffset"};
	static const char* const kAction[] = {"NActions"};
	std::string interface;
	if (!Reader(fD, call).String(&interface)) {
		Fail(call, kInvalidArgs);
		return true;
	}
	std::vector<const char*> names;
	if (interface == kIfAccessible)
		names.assign(std::begin(kAccessible), std::end(kAccessible));
	else if (interface == kIfApplication)
		names.assign(std::begin(kApplication), std::end(kApplication));
	else if (interface == kIfValue)
		names.assign(std::begin(kValue), std::end(kValue));
	else if (interface == kIfText)
		names.assign(std::begin(kText), std::end(kText));
	else if (interface == kIfAction)
		names.assign(std::begin(kAction), std::end(kAction));
	DBusMessage* reply = fD->message_new_method_return(call);
	if (reply == nullptr)
		return true;
	{
		Writer w(fD, reply);
		w.Open(DBUS_TYPE_ARRAY, "{sv}");
		for (const char* name : names) {
			bool known = false;
			// Probed first, so an entry is only opened for a property there is.
			DBusMessage* probe = fD->message_new_method_return(call);
			// The probe is a scratch message that is never sent. Without memory for it `known`
			// stays false and the property is left out.
			if (probe != nullptr) {
				{
					Writer p(fD, probe);
					WriteProperty(p, node, tree, interface, name, &known);
				}
				fD->message_unref(probe);
			}
			if (!known)
				continue;
			// The name and then one variant, as the {sv} entry demands; WriteProperty is certain
			// to write here because the probe has just succeeded with the same arguments.
			w.Open(DBUS_TYPE_DICT_ENTRY).String(name);
			WriteProperty(w, node, tree, interface, name, &known);
			w.Close();
		}
		w.Close();
	}
	Reply(call, reply);
	return true;
}

bool AtspiBridge::SetProperty(DBusMessage* call, const Node* node, const WindowTree* tree)
{
	std::string interface;
	std::string name;
	double value = 0;
	Reader args(fD, call);
	// Only numbers can be set, so a variant from which no number can be read is refused here,
	// before the property is looked at.
	if (!args.String(&interface) || !args.String(&name) || !args.NumberInVariant(&value)) {
		Fail(call, kInvalidArgs);
		return true;
	}
	if (interface == kIfApplication && name == "Id" && tree == nullptr) {
		fAppId = int32(std::clamp(value, -2147483648.0, 2147483647.0));
	} else if (interface == kIfValue && name == "CurrentValue" && tree != nullptr &&
			   node->info.hasValue && std::isfinite(value)) {
		// The window changes the value in its own time. The empty reply below says that the
		// request was accepted, not that the value has changed; CurrentValue reads as before until
		// a new tree has been taken.
		Ask(*tree, *node, accessibility::kOpSetValue, float(value));
	} else {
		Fail(call, kInvalidArgs);
		return true;
	}
	Reply(call, fD->message_new_method_return(call));
	return true;
}

} // namespace kit::atspi
