// Soft blur: nine taps in a small square around each point, the centre
// weighted most, for a background seen out of focus behind a dialog.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    const float s = 0.016;
    vec4 sum = texture2D(u_texture, v_texCoord) * 4.0;
    sum += texture2D(u_texture, v_texCoord + vec2(s, 0.0)) * 2.0;
    sum += texture2D(u_texture, v_texCoord - vec2(s, 0.0)) * 2.0;
    sum += texture2D(u_texture, v_texCoord + vec2(0.0, s)) * 2.0;
    sum += texture2D(u_texture, v_texCoord - vec2(0.0, s)) * 2.0;
    sum += texture2D(u_texture, v_texCoord + vec2(s, s));
    sum += texture2D(u_texture, v_texCoord - vec2(s, s));
    sum += texture2D(u_texture, v_texCoord + vec2(s, -s));
    sum += texture2D(u_texture, v_texCoord - vec2(s, -s));
    gl_FragColor = sum / 16.0 * v_fragmentColor;
}
