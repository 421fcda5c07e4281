#ifndef KIT_ATSPI_BRIDGE_H
#define KIT_ATSPI_BRIDGE_H

// The bridge to the desktop's accessibility bus (AT-SPI2).
// Implements: the session's switch (org.a11y.Status, followed while the
// program runs), registration with the registry, the windows' objects through
// Accessible, Application, Component, Action, Value, Text and EditableText,
// the Cache, and the events readers listen for, all on one thread of its own
// that never waits for a window; windows hand it trees and it hands them
// requests as messages.
// Lacks: text attributes (every text has none), character extents, positions
// in device pixels at a scale above 1.

#include "accessibility/Accessibility.h"
#include "accessibility/AccessibleIds.h"
#include "host/atspi/AtspiMessage.h"
#include "host/atspi/StatusClient.h"

#include <Messenger.h>
#include <OS.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kit::atspi {

using accessibility::Node;
using accessibility::WindowTree;

class AtspiBridge : public accessibility::Bridge
{
public:
	// The starter the windows call after the first frame: the thread, at once.
	static void Start();
	// AtspiBridge.cpp: the thread itself, once a session bus is there.
	static void Launch();

	void WindowTouched(BWindow* window) override;
	void WindowChanged(BWindow* window, std::shared_ptr<const WindowTree> tree) override;
	void WindowGone(uint32 window) override;

private:
	AtspiBridge(int wakeRead, int wakeWrite);

	// AtspiBridge.cpp: the thread, the switch, the connection.
	void Run();
	void FollowStatus();
	bool TurnOn();
	void TurnOff();
	void ReadCalls();
	void Wake();
	void KnowWindow(BWindow* window, uint32 id);
	void AskTouched();
	void TakeTrees();
	DBusMessage* Call(DBusConnection* connection, DBusMessage* call, int timeout);

	// AtspiCalls.cpp: what readers ask.
	void HandleCall(DBusMessage* call);
	bool Flooded(const char* sender);
	void Reply(DBusMessage* call, DBusMessage* reply);
	void Fail(DBusMessage* call, const char* error);
	// The application's own object comes without a tree.
	bool AnswerNode(DBusMessage* call, const Node& node, const WindowTree* tree,
					const std::string& interface, const std::string& member);
	bool AnswerProperty(DBusMessage* call, const Node* node, const WindowTree* tree);
	bool AnswerAllProperties(DBusMessage* call, const Node* node, const WindowTree* tree);
	bool SetProperty(DBusMessage* call, const Node* node, const WindowTree* tree);
	void WriteProperty(Writer& w, const Node* node, const WindowTree* tree,
					   const std::string& interface, const std::string& name, bool* known);
	void Ask(const WindowTree& tree, const Node& node, int32 op, float value = 0);

	// AtspiTextMethods.cpp: Text and EditableText; false for a member neither has.
	bool AnswerText(DBusMessage* call, const Node& node, const WindowTree& tree,
					const std::string& interface, const std::string& member);
	void AskEdit(const WindowTree& tree, const Node& node, const accessible_text_edit& edit);

	// AtspiCache.cpp: the Cache's items and its signals.
	static void WriteInterfaces(Writer& w, const accessible_info& info, bool isRoot);
	void WriteItem(Writer& w, const Node& node, const WindowTree& tree);
	void AnswerCache(DBusMessage* call, const char* member);
	void AnnounceItems(const WindowTree* before, const WindowTree* after);

	// AtspiTree.cpp: references and lookups.
	std::string PathOf(uint32 id) const;
	std::string RootPath() const;
	void WriteRef(Writer& w, uint32 id) const;
	void WriteRootRef(Writer& w) const;
	void WriteParentRef(Writer& w, const Node& node) const;
	const Node* Find(uint32 id, const WindowTree** tree) const;
	int32 IndexInParent(const Node& node, const WindowTree& tree) const;
	std::vector<uint32> TopWindows() const;
	void Reindex();

	// AtspiEvents.cpp: what readers hear.
	void Compare(const WindowTree* before, const WindowTree* after);
	void CompareNodes(const Node& before, const Node& after);
	void FocusReturned();
	void Emit(const std::string& path, const char* interface, const char* member,
			  const char* detail, int32 one, int32 two, char type, const void* data);
	void EmitChild(const std::string& path, const char* detail, int32 index, uint32 child);

	StatusClient fStatus;			 // the session's switch, without libdbus
	const DBusLibrary* fD = nullptr; // loaded when first turned on
	DBusConnection* fBus = nullptr;	 // the accessibility bus, while on
	std::string fUnique;
	std::string fParentName;
	std::string fParentPath;
	int32 fAppId = 0;

	// The trees readers are answered from, the bridge thread's alone.
	std::map<uint32, std::shared_ptr<const WindowTree>> fTrees;
	std::map<uint32, std::pair<uint32, size_t>> fIndex; // node -> window, position
	// The window that closed last, still answered for though no longer shown:
	// a reader asks after what it last heard of (a menu's item, say) once the
	// window is gone, and a toolkit's objects outlive their closing.
	std::shared_ptr<const WindowTree> fClosed;
	std::map<std::string, std::pair<bigtime_t, int32>> fCallCounts;

	// Handed over by the windows.
	std::mutex fLock;
	std::map<uint32, std::shared_ptr<const WindowTree>> fPending; // null: gone
	std::map<uint32, BMessenger> fMessengers;
	std::vector<uint32> fTouched; // windows that drew since they were last asked
	std::atomic<bool> fWoken{false};
	int fWakeRead;
	int fWakeWrite;
	bigtime_t fLastEvents = 0;
};

} // namespace kit::atspi

#endif
