/*
 * Builds the store link from a fixed prefix and the application identifier; both opening calls use
 * it.
 */
#include "core/debug/AppUtils.h"

#include "engine/system/Application.h"

std::string AppUtils::StoreURL() {
    return std::string(kStoreDetailsPrefix) + engine::Application::identifier();
}

void AppUtils::JumpToGrade() {
    engine::Application::OpenURL(StoreURL());
}

void AppUtils::OpenAPPinMarket() {
    engine::Application::OpenURL(StoreURL());
}
