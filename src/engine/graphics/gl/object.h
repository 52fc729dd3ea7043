/// Owns one OpenGL object, and counts it so that leaks can be reported.
#pragma once

namespace Engine::Gl {

enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };
inline constexpr int KIND_COUNT = 6;

class Object {
public:
    Object() = default;
    /// Needs a context.
    explicit Object(Kind kind);
    Object(Object&& other) noexcept;
    Object& operator=(Object&& other) noexcept;
    ~Object();

    /// 0 for none, and for an object left over from an earlier run of the application.
    unsigned Name() const;
    explicit operator bool() const { return Name() != 0; }

private:
    Kind _kind = Kind::Texture;
    unsigned _name = 0;
    int _run = 0;
};

} // namespace Engine::Gl
