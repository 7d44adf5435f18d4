#pragma once
// The tracking-permission step of the boot. This platform asks for no tracking permission, so it does
// nothing; the boot still calls it at its place in the sequence.
struct AttPermissionRequest {
    static void Init() {}
};
