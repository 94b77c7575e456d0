// The sprite's picture lit through a fixed overlay texture (multiplied),
// tinted by u_overlayColor; meant for additive blending, so the colour is
// weighted by its own alpha.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_overlay;
uniform vec4 u_overlayColor;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * texture2D(u_overlay, v_texCoord);
    c *= u_overlayColor * v_fragmentColor;
    gl_FragColor = vec4(c.rgb * c.a, c.a);
}
