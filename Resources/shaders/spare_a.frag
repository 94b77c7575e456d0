// Sepia: an old-photograph tone, for pictures of things not yet reached.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(g) * vec3(1.07, 0.86, 0.62), c.a);
}
