// The overlay screened over the picture: it only brightens.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_overlay;
uniform vec4 u_overlayColor;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord);
    vec4 o = texture2D(u_overlay, v_texCoord) * u_overlayColor;
    vec3 s = 1.0 - (1.0 - c.rgb) * (1.0 - o.rgb * o.a);
    gl_FragColor = vec4(s, c.a) * v_fragmentColor;
}
