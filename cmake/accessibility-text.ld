/* The code only readers of the accessibility bus run, gathered after the rest
   of the program's text. The kernel maps a program's pages in runs around each
   page touched, so this code, spread among the start-up code, would be made
   resident by every start, readers or not. What every start runs (the
   bridge's start, the windows' hooks) stays out. The bridge's thread and its
   status client, which run whenever there is a session bus, come first, next
   to the start-up code, so that their pages leave the rest out. Files are
   named by their objects: one renamed falls back into .text, unharmed.
   The jump in addresses makes the linker give the section a segment of its
   own (the file stays contiguous): the kernel maps pages around a fault only
   within one mapping, in 64 KiB runs, so wherever the start-up code happens
   to end, none of this is mapped along with it. */
SECTIONS
{
  .text.accessibility ALIGN(CONSTANT(MAXPAGESIZE)) + 0x100000 :
  {
    *AtspiBridge.cpp.o(.text .text.*)
    *StatusClient.cpp.o(.text .text.*)
    *StatusWire.cpp.o(.text .text.*)
    *AtspiCalls.cpp.o(.text .text.*)
    *AtspiEvents.cpp.o(.text .text.*)
    *AtspiMessage.cpp.o(.text .text.*)
    *AtspiMethods.cpp.o(.text .text.*)
    *AtspiStates.cpp.o(.text .text.*)
    *AtspiText.cpp.o(.text .text.*)
    *AtspiTree.cpp.o(.text .text.*)
    *AtspiTextMethods.cpp.o(.text .text.*)
    *AtspiEditableText.cpp.o(.text .text.*)
    *AtspiCache.cpp.o(.text .text.*)
    *AccessibleIds.cpp.o(.text .text.*)
    *AccessibleRequests.cpp.o(.text .text.*)
    *AccessibleTree.cpp.o(.text .text.*)
    *AccessibleWidgets.cpp.o(.text .text.*)
    *ViewAccessible.cpp.o(.text .text.*)
    *TextViewAccessible.cpp.o(.text .text.*)
    *ColorAccessible.cpp.o(.text .text.*)
    *InfoRowsAccessible.cpp.o(.text .text.*)
  }
}
INSERT AFTER .text;
