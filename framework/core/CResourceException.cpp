/*
 * Throws the resource exception, which the message dispatch reports to the user.
 */
#include "CResourceException.h"

void AfxThrowResourceException() { throw CResourceException(); }
