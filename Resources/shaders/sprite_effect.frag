// A round picture as a ball: wrapped on a sphere (front and back), turned
// by u_rotation, lit from the upper left; u_radius (pixels) smooths the rim.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat4 u_rotation;
uniform float u_radius;
void main()
{
    vec2 p = v_texCoord * 2.0 - 1.0;
    float d2 = dot(p, p);
    float rim = clamp((1.0 - sqrt(d2)) * u_radius, 0.0, 1.0);
    if (rim <= 0.0) discard;
    vec3 n = vec3(p, sqrt(max(1.0 - d2, 0.0)));
    vec3 m = (vec4(n, 0.0) * u_rotation).xyz;
    vec2 uv = vec2(m.z < 0.0 ? -m.x : m.x, m.y) * 0.49 + 0.5;
    vec4 c = texture2D(u_texture, uv);
    vec3 l = normalize(vec3(-0.4, -0.5, 0.77));
    float lit = 0.45 + 0.65 * max(dot(n, l), 0.0);
    float spec = pow(max(dot(reflect(-l, n), vec3(0.0, 0.0, 1.0)), 0.0), 20.0);
    gl_FragColor = vec4(c.rgb * lit + spec * 0.35, c.a * rim) * v_fragmentColor;
}
