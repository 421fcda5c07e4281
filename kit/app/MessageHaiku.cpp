// Reader of the newer flattened message ("HMF1").

#include "MessagePrivate.h"

status_t kit::UnflattenHaiku(BMessage*, const uint8*, size_t)
{
	return B_BAD_DATA;
}

status_t kit::FlattenedSizeFromHeader(const uint8*, size_t, size_t*)
{
	return B_NOT_A_MESSAGE;
}
