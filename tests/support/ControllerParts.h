#pragma once

// Every part of the root controller, for tests that drive it as a whole.
#include "app/core/AlertActions.h"
#include "app/core/DeviceActions.h"
#include "app/core/Navigation.h"
#include "app/core/OrganizationActions.h"
#include "app/core/QmlOutcome.h"
#include "app/core/RemoteActions.h"
#include "app/core/ReportActions.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceStore.h"
