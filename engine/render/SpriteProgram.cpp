/*
 * Builds the shader program that draws textured, coloured vertices, and feeds its uniforms. The
 * constructor compiles both shaders, fixes the attribute slots, links, and looks up the uniforms;
 * a failure at any step is logged and leaves the program unset. Drawing then calls use() before
 * setProjection(), as uniforms go to the program in use.
 */
#include "engine/render/SpriteProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/system/Log.h"

namespace eng {
namespace {

// The projection is a scale in xy and an offset in zw: with scale 0.0025 and offset -1, x = 0
// lands at -1 and x = 800 at 1.
const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// High precision is optional in GL ES 2.0 fragment shaders, hence the fallback to medium.
const char* kFragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Returns 0 on failure, which is no valid shader name, so callers can test the result directly.
GLuint compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        log("GL: shader does not compile: %s", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

SpriteProgram::SpriteProgram() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    if (!vs || !fs) {
        // One of the two may have compiled, and it has to be released here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Slots must be bound before linking, since a binding takes effect only at the next link.
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kTexCoord, "a_texCoord");
    glBindAttribLocation(p, kColor, "a_color");
    glLinkProgram(p);
    // The attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        log("GL: shader program does not link: %s", info);
        glDeleteProgram(p);
        return;
    }
    // Stored only after a successful link, so the destructor deletes nothing after a failure.
    program_ = p;
    projection_ = glGetUniformLocation(p, "u_projection");
    sampler_ = glGetUniformLocation(p, "u_texture");
}

SpriteProgram::~SpriteProgram() {
    if (program_) glDeleteProgram(program_);
}

void SpriteProgram::use() const {
    glUseProgram(program_);
    // The sampler reads texture unit 0, so the texture to draw has to be bound there.
    glUniform1i(sampler_, 0);
}

void SpriteProgram::setProjection(float sx, float sy, float ox, float oy) const {
    glUniform4f(projection_, sx, sy, ox, oy);
}

}  // namespace eng
