Name a
center 0 0 0
x axis 1 0 0
y axis 0 1 0
z axis 0 0 1
Transform
1 0 0 0
0 1 0 0
0 0 1 0
World Vertices 3
0 0 0
1 0 0
0 1 0
Texture Vertices 3
0 0
1 0
0 1
Faces 1
Face verts 3 flags 0 mat 0
<0,0> <1,1> <2,2>
mat# 0
rgb 0.8,0.4,0.2
alpha 1 ka 0.25 ks 0.4 exp 0.1
Shader class: color
Shader name: "plain color"
Shader class: transparency
Shader name: "none"
Shader class: reflectance
Shader name: "plastic"
