find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(meshoptimizer REQUIRED)
find_package(GTest REQUIRED)

# What the engine wraps. Only its own sources see these headers.
pkg_check_modules(Wrapped REQUIRED IMPORTED_TARGET
    bullet
    sdl2
    epoxy
    freetype2
    stb
    openxr
    x11
    openal
    sndfile
    libavcodec
    libavformat
    libavutil
    libswscale)
