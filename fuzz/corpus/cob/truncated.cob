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
0 0 0
1 0 0
0 1 0
1 1 0
Texture Vertices 4
0 0
1 0
0 1
1 1
Faces 2
Face verts 3 flags 0 mat 0
<0,0> <1,1> <2,2> 
Face verts 3 flags 0 mat 1
<1,1> <3,3> <2,2> 
DrawFlags 0
Mat1 V0.06 Id 1 Parent 0 Size 00000