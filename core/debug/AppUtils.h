#pragma once
// Opens the platform store's page of this game (the rate-the-app dialog's target).
#include <string>

struct AppUtils {
    static constexpr const char* kStoreDetailsPrefix = "market://details?id=";

    // The store's details link for the application identifier (engine::Application::identifier()).
    static std::string StoreURL();
    static void JumpToGrade();
    static void OpenAPPinMarket();
};
