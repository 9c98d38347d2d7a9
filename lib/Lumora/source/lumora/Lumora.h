#ifndef LUMORA_LUMORA_H
#define LUMORA_LUMORA_H

//! The engine's floor in one include: object base, start-up steps, logging, clock, random numbers,
//! names, scratch memory and text conversions.

#include "lumora/core/IObject.h"
#include "lumora/core/InitSteps.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/core/RandomString.h"
#include "lumora/core/SSharedString.h"
#include "lumora/core/TextConversions.h"
#include "lumora/core/lumoraString.h"
#include "lumora/os/CLogger.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"
#include "lumora/os/Timer.h"

#endif
