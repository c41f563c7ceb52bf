PolH V0.06 Id 1 Parent 0 Size 00000100
Name Seed,1
center 0 0 0
x axis 1 0 0
y axis 0 1 0
z axis 0 0 1
Transform
1 0 0 0
0 1 0 0
0 0 1 0
0 0 0 1
World Vertices 4
nan 0 0
1 inf 0
0 1 -inf
1 1 0
Texture Vertices 4
0 0
1 0
0 1
1 1
Faces 1
Face verts 3 flags 0 mat 0
<0,0> <1,1> <2,2> 
DrawFlags 0
Mat1 V0.06 Id 1 Parent 0 Size 00000094
mat# 0
shader: phong  facet: auto40
rgb 0.8,0.4,0.2
alpha 1  ka 0.25  ks 0.4  exp 0.1  ior 1
ShBx V0.02 Id 2 Parent 1 Size 00000575
Shader class: color
Shader name: "plain color" (plain)
Number of parameters: 1
colour: color (204, 102, 51)
Shader class: transparency
Shader name: "none" (none)
Number of parameters: 0
Shader class: reflectance
Shader name: "plastic" (plastic)
Number of parameters: 0
Shader class: displacement
Shader name: "none" (none)
Number of parameters: 0
END  V1.00 Id 0 Parent 0 Size        0
