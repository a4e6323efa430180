// Every action kind in one include, for game code. Main thread only.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/JumpActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
