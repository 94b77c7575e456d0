// A tiling overlay, tinted, scrolls across the sprite's shape (its alpha).
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_overlay;
uniform vec4 u_overlayColor;
uniform int u_rotated;
uniform vec2 u_offset;
void main()
{
    float mask = texture2D(u_texture, v_texCoord).a;
    vec2 uv = u_rotated == 1 ? v_texCoord.yx : v_texCoord;
    vec4 o = texture2D(u_overlay, uv + u_offset) * u_overlayColor;
    gl_FragColor = vec4(o.rgb, o.a * mask) * v_fragmentColor;
}
