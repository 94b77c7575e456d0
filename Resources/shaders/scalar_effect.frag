// Colour amount: 0 grey, 1 unchanged, more is vivid.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_amount;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(mix(vec3(g), c.rgb, u_amount), c.a);
}
