// Soft left and right edges: the picture fades out over its last 12 pixels
// on each side; u_radius is half the displayed width in pixels.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_radius;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float x = abs(v_texCoord.x * 2.0 - 1.0) * u_radius;
    c.a *= clamp((u_radius - x) / 12.0, 0.0, 1.0);
    gl_FragColor = c;
}
