#ifndef QUELVA_BACKGROUND_VIEW_H
#define QUELVA_BACKGROUND_VIEW_H

#include <View.h>

// The view that fills the picker window and holds every other view. A press
// of the secondary button on it asks the window for the context menu.
class myView : public BView
{
public:
	myView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	~myView() override;

	void MouseDown(BPoint where) override;
};

#endif
