// The whole base library in one include, for code that uses most of it.
#pragma once

#include "sdk/deruvi/CZyMutex.h"
#include "sdk/deruvi/CZyObject.h"
#include "sdk/deruvi/CZyString.h"
#include "sdk/deruvi/CZyThread.h"
#include "sdk/deruvi/CZyTime.h"
#include "sdk/deruvi/CZyTimeout.h"
#include "sdk/deruvi/DeRUVI64.h"
#include "sdk/deruvi/IZyCallback.h"
#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/deruvi/IZyRef.h"
#include "sdk/deruvi/IZySignal.h"
#include "sdk/deruvi/ZyPrintf.h"
#include "sdk/deruvi/ZyZoom.h"
