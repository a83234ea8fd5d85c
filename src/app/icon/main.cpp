// curbside-icon: writes the game's icon as the hicolor theme's PNGs
// (OUT/<size>x<size>/apps/NAME.png) for the install; the build runs it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/AppIcon.h"
#include "platform/PngFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: curbside-icon OUT_FOLDER NAME\n");
    return 2;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    const std::filesystem::path folder =
        std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string message;
    if (!platform::WritePng((folder / (std::string(argv[2]) + ".png")).string(),
                            platform::DrawAppIcon(size), &message)) {
      std::fprintf(stderr, "curbside-icon: %s\n", message.c_str());
      return 1;
    }
  }
  return 0;
}
