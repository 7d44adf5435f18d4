#pragma once
// Markers that shape the content editor's inspector for a field. They have no effect while the game runs;
// they are kept so that field declarations carry the same settings the content was authored with.
#include <cstdint>
#include <string>
#include <vector>

struct vBarDisplayAttribute {
    std::string maxValueProperty;
    bool showJuntInPlayMode = false;
};

struct vHelpBoxAttribute {
    enum class MessageType { None = 0, Info = 1, Warning = 2 };
    std::string text;
    int32_t lineSpace = 0;
    MessageType messageType = MessageType::None;
};

struct vMinMaxAttribute {
    float minLimit = 0.0f;
    float maxLimit = 1.0f;
};

struct InspectorShow {
    std::string label;
};

struct EnumNameAttribute {
    std::string name;
    std::vector<int32_t> order;
    bool multChoice = false;
};

struct DisplayOnly {};

struct TitleAttribute {
    std::string title;
    std::string htmlColor;
};
