// Reader of the R5 flattened message, in either byte order.

#include "MessagePrivate.h"

status_t kit::UnflattenR5(BMessage*, const uint8*, size_t)
{
	return B_BAD_DATA;
}
