#pragma once
// The screen parts' component types (tween components, widgets, the header views) and their
// statics. The screens folder's own registration and reset call these.
void RegisterWidgetComponents();
void ResetWidgetStatics();
