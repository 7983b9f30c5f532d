/*
 * Defines the callback base's constructor and virtual destructor out of line.
 */
#include "sdk/deruvi/CZyObject.h"

CZyObject::CZyObject() = default;
CZyObject::~CZyObject() = default;
