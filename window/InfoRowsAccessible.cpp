// What the Color Info window's rows tell a screen reader: what they show.
#include "ContrastRow.h"
#include "FormatRow.h"

#include <Accessible.h>

// Named by its format, described by the color in it; its action is Space's:
// the format becomes the one Copy Color writes.
void FormatRow::GetAccessibleInfo(accessible_info* info) const
{
	BView::GetAccessibleInfo(info);
	info->role = B_ACCESSIBLE_PUSH_BUTTON;
	info->description = fText;
	info->action = "click";
	if (fChosen)
		info->flags |= B_ACCESSIBLE_CHECKABLE | B_ACCESSIBLE_CHECKED;
}

// Named by the ratio ("5.99:1 on white"), described by the verdicts.
void ContrastRow::GetAccessibleInfo(accessible_info* info) const
{
	BView::GetAccessibleInfo(info);
	info->role = B_ACCESSIBLE_LABEL;
	info->name = fRatioText;
	for (const BString& verdict : fVerdicts) {
		if (info->description.Length() > 0)
			info->description += ", ";
		info->description += verdict;
	}
}
