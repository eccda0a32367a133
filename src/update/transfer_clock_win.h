// The system's clock for package transfers (Windows build; link winmm).
#pragma once

#include "update/transfer_ports.h"

ITransferClock& SystemTransferClock();
