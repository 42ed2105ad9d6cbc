/*
 * Registers the camera rig's type so that templates can name it.
 */
#include "level/camera/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/camera/CameraController.h"

void RegisterCameraComponents() { ENGINE_REGISTER(CameraController); }
