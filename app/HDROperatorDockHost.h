#pragma once
// The main window's side of the HDR operator dock's controls.

#include <memory>

class HDRMainWindow;
class IHDROperatorDockHost;

std::unique_ptr<IHDROperatorDockHost> MakeHDROperatorDockHost(HDRMainWindow *window);
