/*
 * True only on Android outside the editor, asked afresh each call.
 */
#include "services/ServicesBuild.h"

#include "engine/system/Application.h"

bool ServicesBuild::IsDevice() {
    return engine::Application::platform() == engine::RuntimePlatform::Android &&
           !engine::Application::isEditor();
}
