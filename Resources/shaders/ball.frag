// Ball: the flat picture wrapped on a sphere, front and back, turned by
// u_rotation, lit from shine (y down, like the texture).
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat4 u_rotation;
uniform vec3 shine;
uniform float u_brightness;
uniform float u_radius;
void main()
{
    vec2 p = v_texCoord * 2.0 - 1.0;
    float d2 = dot(p, p);
    float edge = clamp((1.0 - sqrt(d2)) * u_radius, 0.0, 1.0);
    if (edge <= 0.0) discard;
    vec3 n = vec3(p, sqrt(max(1.0 - d2, 0.0)));
    vec3 m = (vec4(n, 0.0) * u_rotation).xyz;
    vec2 uv = vec2(m.z < 0.0 ? -m.x : m.x, m.y) * 0.48 + 0.5;
    vec3 base = texture2D(u_texture, uv).rgb;
    vec3 l = normalize(shine);
    float diffuse = max(dot(n, l), 0.0);
    float spec = pow(max(dot(reflect(-l, n), vec3(0.0, 0.0, 1.0)), 0.0), 24.0);
    vec3 c = base * (0.35 + 0.9 * diffuse) * (u_brightness + 0.2) + spec * 0.45 * u_brightness;
    gl_FragColor = vec4(c, edge) * v_fragmentColor;
}
