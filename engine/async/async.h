#pragma once

// Everything a flow needs: Task, the waits, WhenAll, cancellation, completion sources and shared
// tasks. docs/async.md says how to write one.
#include "engine/async/cancellation.h"
#include "engine/async/scheduler.h"
#include "engine/async/shared_task.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/waits.h"
#include "engine/async/when_all.h"
