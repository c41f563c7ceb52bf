Caligari V00.01ALH             
BitM V0.01 Id 9001 Parent 0 Size 00015112
ThumbNailHdrSize 40
ThumbHeader:28 00 00 00 5e 00 00 00
ColorBufSize 26696
ColorBufZipSize 5000
ZippedThumbnail:03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4 bb c2 c9 d0 d7 de e5 ec f3 fa 01 08 0f 16 1d 24 2b 32 39 40 47 4e 55 5c 63 6a 71 78 7f 86 8d 94 9b a2 a9 b0 b7 be c5 cc d3 da e1 e8 ef f6 fd 04 0b 12 19 20 27 2e 35 3c 43 4a 51 58 5f 66 6d 74 7b 82 89 90 97 9e a5 ac b3 ba c1 c8 cf d6 dd e4 eb f2 f9 00 07 0e 15 1c 23 2a 31 38 3f 46 4d 54 5b 62 69 70 77 7e 85 8c 93 9a a1 a8 af b6 bd c4 cb d2 d9 e0 e7 ee f5 fc 03 0a 11 18 1f 26 2d 34 3b 42 49 50 57 5e 65 6c 73 7a 81 88 8f 96 9d a4 ab b2 b9 c0 c7 ce d5 dc e3 ea f1 f8 ff 06 0d 14 1b 22 29 30 37 3e 45 4c 53 5a 61 68 6f 76 7d 84 8b 92 99 a0 a7 ae b5 bc c3 ca d1 d8 df e6 ed f4 fb 02 09 10 17 1e 25 2c 33 3a 41 48 4f 56 5d 64 6b 72 79 80 87 8e 95 9c a3 aa b1 b8 bf c6 cd d4 db e2 e9 f0 f7 fe 05 0c 13 1a 21 28 2f 36 3d 44 4b 52 59 60 67 6e 75 7c 83 8a 91 98 9f a6 ad b4
PolH V0.06 Id 4000 Parent 0 Size 00037938
Name Torus,1
center 0.5 -0.25 1
x axis 0.866025 0.5 0
y axis -0.5 0.866025 0
z axis 0 0 1
Transform
0.866025 -0.5 0 0.5
0.5 0.866025 0 -0.25
0 0 1.5 1
0 0 0 1
World Vertices 288
2.750000 0.000000 0.000000
2.649519 0.000000 0.375000
2.375000 0.000000 0.649519
2.000000 0.000000 0.750000
1.625000 0.000000 0.649519
1.350481 0.000000 6.90593e-005
1.250000 0.000000 9.18485e-017
1.350481 0.000000 -0.375000
1.625000 0.000000 -0.649519
2.000000 -3.20000e-006 -0.750000
2.375000 0.000000 -0.649519
2.649519 0.000000 -0.375000
2.656296 0.711752 0.000000
2.559239 0.685746 0.375000
2.294074 0.614695 0.649519
1.931852 0.517638 0.750000
1.569629 0.420581 0.649519
1.304464 0.349530 0.375000
1.207407 0.323524 9.18485e-017
1.304464 0.349530 -0.375000
1.569629 0.420581 -0.649519
1.931852 0.517638 -0.750000
2.294074 0.614695 -0.649519
2.559239 0.685746 -0.375000
2.381570 1.375000 0.000000
2.294551 1.324760 0.375000
2.056810 1.187500 0.649519
1.732051 1.000000 0.750000
1.407291 0.812500 0.649519
1.169551 0.675240 0.375000
1.082532 0.625000 9.18485e-017
1.169551 0.675240 -0.375000
1.407291 0.812500 -0.649519
1.732051 1.000000 -0.750000
2.056810 1.187500 -0.649519
2.294551 1.324760 -0.375000
1.944544 1.944544 0.000000
1.873493 1.873493 0.375000
1.679379 1.679379 0.649519
1.414214 1.414214 0.750000
1.149049 1.149049 0.649519
0.954934 0.954934 0.375000
0.883883 0.883883 9.18485e-017
0.954934 0.954934 -0.375000
1.149049 1.149049 -0.649519
1.414214 1.414214 -0.750000
1.679379 1.679379 -0.649519
1.873493 1.873493 -0.375000
1.375000 2.381570 0.000000
1.324760 2.294551 0.375000
1.187500 2.056810 0.649519
1.000000 1.732051 0.750000
0.812500 1.407291 0.649519
0.675240 1.169551 0.375000
0.625000 1.082532 9.18485e-017
0.675240 1.169551 -0.375000
0.812500 1.407291 -0.649519
1.000000 1.732051 -0.750000
1.187500 2.056810 -0.649519
1.324760 2.294551 -0.375000
0.711752 2.656296 0.000000
0.685746 2.559239 0.375000
0.614695 2.294074 0.649519
0.517638 1.931852 0.750000
0.420581 1.569629 0.649519
0.349530 1.304464 0.375000
0.323524 1.207407 9.18485e-017
0.349530 1.304464 -0.375000
0.420581 1.569629 -0.649519
0.517638 1.931852 -0.750000
0.614695 2.294074 -0.649519
0.685746 2.559239 -0.375000
1.68389e-016 2.750000 0.000000
1.62236e-016 2.649519 0.375000
1.45427e-016 2.375000 0.649519
1.22465e-016 2.000000 0.750000
9.95026e-017 1.625000 0.649519
8.26931e-017 1.350481 0.375000
7.65404e-017 1.250000 9.18485e-017
8.26931e-017 1.350481 -0.375000
9.95026e-017 1.625000 -0.649519
1.22465e-016 2.000000 -0.750000
1.45427e-016 2.375000 -0.649519
1.62236e-016 2.649519 -0.375000
-0.711752 2.656296 0.000000
-0.685746 2.559239 0.375000
-0.614695 2.294074 0.649519
-0.517638 1.931852 0.750000
-0.420581 1.569629 0.649519
-0.349530 1.304464 0.375000
-0.323524 1.207407 9.18485e-017
-0.349530 1.304464 -0.375000
-0.420581 1.569629 -0.649519
-0.517638 1.931852 -0.750000
-0.614695 2.294074 -0.649519
-0.685746 2.559239 -0.375000
-1.375000 2.381570 0.000000
-1.324760 2.294551 0.375000
-1.187500 2.056810 0.649519
-1.000000 1.732051 0.750000
-0.812500 1.407291 0.649519
-0.675240 1.169551 0.375000
-0.625000 1.082532 9.18485e-017
-0.675240 1.169551 -0.375000
-0.812500 1.407291 -0.649519
-1.000000 1.732051 -0.750000
-1.187500 2.056810 -0.649519
-1.324760 2.294551 -0.375000
-1.944544 1.944544 0.000000
-1.873493 1.873493 0.375000
-1.679379 1.679379 0.649519
-1.414214 1.414214 0.750000
-1.149049 1.149049 0.649519
-0.954934 0.954934 0.375000
-0.883883 0.883883 9.18485e-017
-0.954934 0.954934 -0.375000
-1.149049 1.149049 -0.649519
-1.414214 1.414214 -0.750000
-1.679379 1.679379 -0.649519
-1.873493 1.873493 -0.375000
-2.381570 1.375000 0.000000
-2.294551 1.324760 0.375000
-2.056810 1.187500 0.649519
-1.732051 1.000000 0.750000
-1.407291 0.812500 0.649519
-1.169551 0.675240 0.375000
-1.082532 0.625000 9.18485e-017
-1.169551 0.675240 -0.375000
-1.407291 0.812500 -0.649519
-1.732051 1.000000 -0.750000
-2.056810 1.187500 -0.649519
-2.294551 1.324760 -0.375000
-2.656296 0.711752 0.000000
-2.559239 0.685746 0.375000
-2.294074 0.614695 0.649519
-1.931852 0.517638 0.750000
-1.569629 0.420581 0.649519
-1.304464 0.349530 0.375000
-1.207407 0.323524 9.18485e-017
-1.304464 0.349530 -0.375000
-1.569629 0.420581 -0.649519
-1.931852 0.517638 -0.750000
-2.294074 0.614695 -0.649519
-2.559239 0.685746 -0.375000
-2.750000 3.36778e-016 0.000000
-2.649519 3.24473e-016 0.375000
-2.375000 2.90854e-016 0.649519
-2.000000 2.44929e-016 0.750000
-1.625000 1.99005e-016 0.649519
-1.350481 1.65386e-016 0.375000
-1.250000 1.53081e-016 9.18485e-017
-1.350481 1.65386e-016 -0.375000
-1.625000 1.99005e-016 -0.649519
-2.000000 2.44929e-016 -0.750000
-2.375000 2.90854e-016 -0.649519
-2.649519 3.24473e-016 -0.375000
-2.656296 -0.711752 0.000000
-2.559239 -0.685746 0.375000
-2.294074 -0.614695 0.649519
-1.931852 -0.517638 0.750000
-1.569629 -0.420581 0.649519
-1.304464 -0.349530 0.375000
-1.207407 -0.323524 9.18485e-017
-1.304464 -0.349530 -0.375000
-1.569629 -0.420581 -0.649519
-1.931852 -0.517638 -0.750000
-2.294074 -0.614695 -0.649519
-2.559239 -0.685746 -0.375000
-2.381570 -1.375000 0.000000
-2.294551 -1.324760 0.375000
-2.056810 -1.187500 0.649519
-1.732051 -1.000000 0.750000
-1.407291 -0.812500 0.649519
-1.169551 -0.675240 0.375000
-1.082532 -0.625000 9.18485e-017
-1.169551 -0.675240 -0.375000
-1.407291 -0.812500 -0.649519
-1.732051 -1.000000 -0.750000
-2.056810 -1.187500 -0.649519
-2.294551 -1.324760 -0.375000
-1.944544 -1.944544 0.000000
-1.873493 -1.873493 0.375000
-1.679379 -1.679379 0.649519
-1.414214 -1.414214 0.750000
-1.149049 -1.149049 0.649519
-0.954934 -0.954934 0.375000
-0.883883 -0.883883 9.18485e-017
-0.954934 -0.954934 -0.375000
-1.149049 -1.149049 -0.649519
-1.414214 -1.414214 -0.750000
-1.679379 -1.679379 -0.649519
-1.873493 -1.873493 -0.375000
-1.375000 -2.381570 0.000000
-1.324760 -2.294551 0.375000
-1.187500 -2.056810 0.649519
-1.000000 -1.732051 0.750000
-0.812500 -1.407291 0.649519
-0.675240 -1.169551 0.375000
-0.625000 -1.082532 9.18485e-017
-0.675240 -1.169551 -0.375000
-0.812500 -1.407291 -0.649519
-1.000000 -1.732051 -0.750000
-1.187500 -2.056810 -0.649519
-1.324760 -2.294551 -0.375000
-0.711752 -2.656296 0.000000
-0.685746 -2.559239 0.375000
-0.614695 -2.294074 0.649519
-0.517638 -1.931852 0.750000
-0.420581 -1.569629 0.649519
-0.349530 -1.304464 0.375000
-0.323524 -1.207407 9.18485e-017
-0.349530 -1.304464 -0.375000
-0.420581 -1.569629 -0.649519
-0.517638 -1.931852 -0.750000
-0.614695 -2.294074 -0.649519
-0.685746 -2.559239 -0.375000
-5.05167e-016 -2.750000 0.000000
-4.86709e-016 -2.649519 0.375000
-4.36280e-016 -2.375000 0.649519
-3.67394e-016 -2.000000 0.750000
-2.98508e-016 -1.625000 0.649519
-2.48079e-016 -1.350481 0.375000
-2.29621e-016 -1.250000 9.18485e-017
-2.48079e-016 -1.350481 -0.375000
-2.98508e-016 -1.625000 -0.649519
-3.67394e-016 -2.000000 -0.750000
-4.36280e-016 -2.375000 -0.649519
-4.86709e-016 -2.649519 -0.375000
0.711752 -2.656296 0.000000
0.685746 -2.559239 0.375000
0.614695 -2.294074 0.649519
0.517638 -1.931852 0.750000
0.420581 -1.569629 0.649519
0.349530 -1.304464 0.375000
0.323524 -1.207407 9.18485e-017
0.349530 -1.304464 -0.375000
0.420581 -1.569629 -0.649519
0.517638 -1.931852 -0.750000
0.614695 -2.294074 -0.649519
0.685746 -2.559239 -0.375000
1.375000 -2.381570 0.000000
1.324760 -2.294551 0.375000
1.187500 -2.056810 0.649519
1.000000 -1.732051 0.750000
0.812500 -1.407291 0.649519
0.675240 -1.169551 0.375000
0.625000 -1.082532 9.18485e-017
0.675240 -1.169551 -0.375000
0.812500 -1.407291 -0.649519
1.000000 -1.732051 -0.750000
1.187500 -2.056810 -0.649519
1.324760 -2.294551 -0.375000
1.944544 -1.944544 0.000000
1.873493 -1.873493 0.375000
1.679379 -1.679379 0.649519
1.414214 -1.414214 0.750000
1.149049 -1.149049 0.649519
0.954934 -0.954934 0.375000
0.883883 -0.883883 9.18485e-017
0.954934 -0.954934 -0.375000
1.149049 -1.149049 -0.649519
1.414214 -1.414214 -0.750000
1.679379 -1.679379 -0.649519
1.873493 -1.873493 -0.375000
2.381570 -1.375000 0.000000
2.294551 -1.324760 0.375000
2.056810 -1.187500 0.649519
1.732051 -1.000000 0.750000
1.407291 -0.812500 0.649519
1.169551 -0.675240 0.375000
1.082532 -0.625000 9.18485e-017
1.169551 -0.675240 -0.375000
1.407291 -0.812500 -0.649519
1.732051 -1.000000 -0.750000
2.056810 -1.187500 -0.649519
2.294551 -1.324760 -0.375000
2.656296 -0.711752 0.000000
2.559239 -0.685746 0.375000
2.294074 -0.614695 0.649519
1.931852 -0.517638 0.750000
1.569629 -0.420581 0.649519
1.304464 -0.349530 0.375000
1.207407 -0.323524 9.18485e-017
1.304464 -0.349530 -0.375000
1.569629 -0.420581 -0.649519
1.931852 -0.517638 -0.750000
2.294074 -0.614695 -0.649519
2.559239 -0.685746 -0.375000
Texture Vertices 1
0.000000 0.000000
Faces 576
Face verts 3 flags 0 mat 0
<0,0> <12,0> <13,0> 
Face verts 3 flags 0 mat 0
<0,0> <13,0> <1,0> 
Face verts 3 flags 0 mat 0
<1,0> <13,0> <14,0> 
Face verts 3 flags 0 mat 0
<1,0> <14,0> <2,0> 
Face verts 3 flags 0 mat 0
<2,0> <14,0> <15,0> 
Face verts 3 flags 0 mat 0
<2,0> <15,0> <3,0> 
Face verts 3 flags 0 mat 0
<3,0> <15,0> <16,0> 
Face verts 3 flags 0 mat 0
<3,0> <16,0> <4,0> 
Face verts 3 flags 0 mat 0
<4,0> <16,0> <17,0> 
Face verts 3 flags 0 mat 0
<4,0> <17,0> <5,0> 
Face verts 3 flags 0 mat 0
<5,0> <17,0> <18,0> 
Face verts 3 flags 0 mat 0
<5,0> <18,0> <6,0> 
Face verts 3 flags 0 mat 0
<6,0> <18,0> <19,0> 
Face verts 3 flags 0 mat 0
<6,0> <19,0> <7,0> 
Face verts 3 flags 0 mat 0
<7,0> <19,0> <20,0> 
Face verts 3 flags 0 mat 0
<7,0> <20,0> <8,0> 
Face verts 3 flags 0 mat 0
<8,0> <20,0> <21,0> 
Face verts 3 flags 0 mat 0
<8,0> <21,0> <9,0> 
Face verts 3 flags 0 mat 0
<9,0> <21,0> <22,0> 
Face verts 3 flags 0 mat 0
<9,0> <22,0> <10,0> 
Face verts 3 flags 0 mat 0
<10,0> <22,0> <23,0> 
Face verts 3 flags 0 mat 0
<10,0> <23,0> <11,0> 
Face verts 3 flags 0 mat 0
<11,0> <23,0> <12,0> 
Face verts 3 flags 0 mat 0
<11,0> <12,0> <0,0> 
Face verts 3 flags 0 mat 0
<12,0> <24,0> <25,0> 
Face verts 3 flags 0 mat 0
<12,0> <25,0> <13,0> 
Face verts 3 flags 0 mat 0
<13,0> <25,0> <26,0> 
Face verts 3 flags 0 mat 0
<13,0> <26,0> <14,0> 
Face verts 3 flags 0 mat 0
<14,0> <26,0> <27,0> 
Face verts 3 flags 0 mat 0
<14,0> <27,0> <15,0> 
Face verts 3 flags 0 mat 0
<15,0> <27,0> <28,0> 
Face verts 3 flags 0 mat 0
<15,0> <28,0> <16,0> 
Face verts 3 flags 0 mat 0
<16,0> <28,0> <29,0> 
Face verts 3 flags 0 mat 0
<16,0> <29,0> <17,0> 
Face verts 3 flags 0 mat 0
<17,0> <29,0> <30,0> 
Face verts 3 flags 0 mat 0
<17,0> <30,0> <18,0> 
Face verts 3 flags 0 mat 0
<18,0> <30,0> <31,0> 
Face verts 3 flags 0 mat 0
<18,0> <31,0> <19,0> 
Face verts 3 flags 0 mat 0
<19,0> <31,0> <32,0> 
Face verts 3 flags 0 mat 0
<19,0> <32,0> <20,0> 
Face verts 3 flags 0 mat 0
<20,0> <32,0> <33,0> 
Face verts 3 flags 0 mat 0
<20,0> <33,0> <21,0> 
Face verts 3 flags 0 mat 0
<21,0> <33,0> <34,0> 
Face verts 3 flags 0 mat 0
<21,0> <34,0> <22,0> 
Face verts 3 flags 0 mat 0
<22,0> <34,0> <35,0> 
Face verts 3 flags 0 mat 0
<22,0> <35,0> <23,0> 
Face verts 3 flags 0 mat 0
<23,0> <35,0> <24,0> 
Face verts 3 flags 0 mat 0
<23,0> <24,0> <12,0> 
Face verts 3 flags 0 mat 0
<24,0> <36,0> <37,0> 
Face verts 3 flags 0 mat 0
<24,0> <37,0> <25,0> 
Face verts 3 flags 0 mat 0
<25,0> <37,0> <38,0> 
Face verts 3 flags 0 mat 0
<25,0> <38,0> <26,0> 
Face verts 3 flags 0 mat 0
<26,0> <38,0> <39,0> 
Face verts 3 flags 0 mat 0
<26,0> <39,0> <27,0> 
Face verts 3 flags 0 mat 0
<27,0> <39,0> <40,0> 
Face verts 3 flags 0 mat 0
<27,0> <40,0> <28,0> 
Face verts 3 flags 0 mat 0
<28,0> <40,0> <41,0> 
Face verts 3 flags 0 mat 0
<28,0> <41,0> <29,0> 
Face verts 3 flags 0 mat 0
<29,0> <41,0> <42,0> 
Face verts 3 flags 0 mat 0
<29,0> <42,0> <30,0> 
Face verts 3 flags 0 mat 0
<30,0> <42,0> <43,0> 
Face verts 3 flags 0 mat 0
<30,0> <43,0> <31,0> 
Face verts 3 flags 0 mat 0
<31,0> <43,0> <44,0> 
Face verts 3 flags 0 mat 0
<31,0> <44,0> <32,0> 
Face verts 3 flags 0 mat 0
<32,0> <44,0> <45,0> 
Face verts 3 flags 0 mat 0
<32,0> <45,0> <33,0> 
Face verts 3 flags 0 mat 0
<33,0> <45,0> <46,0> 
Face verts 3 flags 0 mat 0
<33,0> <46,0> <34,0> 
Face verts 3 flags 0 mat 0
<34,0> <46,0> <47,0> 
Face verts 3 flags 0 mat 0
<34,0> <47,0> <35,0> 
Face verts 3 flags 0 mat 0
<35,0> <47,0> <36,0> 
Face verts 3 flags 0 mat 0
<35,0> <36,0> <24,0> 
Face verts 3 flags 0 mat 0
<36,0> <48,0> <49,0> 
Face verts 3 flags 0 mat 0
<36,0> <49,0> <37,0> 
Face verts 3 flags 0 mat 0
<37,0> <49,0> <50,0> 
Face verts 3 flags 0 mat 0
<37,0> <50,0> <38,0> 
Face verts 3 flags 0 mat 0
<38,0> <50,0> <51,0> 
Face verts 3 flags 0 mat 0
<38,0> <51,0> <39,0> 
Face verts 3 flags 0 mat 0
<39,0> <51,0> <52,0> 
Face verts 3 flags 0 mat 0
<39,0> <52,0> <40,0> 
Face verts 3 flags 0 mat 0
<40,0> <52,0> <53,0> 
Face verts 3 flags 0 mat 0
<40,0> <53,0> <41,0> 
Face verts 3 flags 0 mat 0
<41,0> <53,0> <54,0> 
Face verts 3 flags 0 mat 0
<41,0> <54,0> <42,0> 
Face verts 3 flags 0 mat 0
<42,0> <54,0> <55,0> 
Face verts 3 flags 0 mat 0
<42,0> <55,0> <43,0> 
Face verts 3 flags 0 mat 0
<43,0> <55,0> <56,0> 
Face verts 3 flags 0 mat 0
<43,0> <56,0> <44,0> 
Face verts 3 flags 0 mat 0
<44,0> <56,0> <57,0> 
Face verts 3 flags 0 mat 0
<44,0> <57,0> <45,0> 
Face verts 3 flags 0 mat 0
<45,0> <57,0> <58,0> 
Face verts 3 flags 0 mat 0
<45,0> <58,0> <46,0> 
Face verts 3 flags 0 mat 0
<46,0> <58,0> <59,0> 
Face verts 3 flags 0 mat 0
<46,0> <59,0> <47,0> 
Face verts 3 flags 0 mat 0
<47,0> <59,0> <48,0> 
Face verts 3 flags 0 mat 0
<47,0> <48,0> <36,0> 
Face verts 3 flags 0 mat 0
<48,0> <60,0> <61,0> 
Face verts 3 flags 0 mat 0
<48,0> <61,0> <49,0> 
Face verts 3 flags 0 mat 0
<49,0> <61,0> <62,0> 
Face verts 3 flags 0 mat 0
<49,0> <62,0> <50,0> 
Face verts 3 flags 0 mat 0
<50,0> <62,0> <63,0> 
Face verts 3 flags 0 mat 0
<50,0> <63,0> <51,0> 
Face verts 3 flags 0 mat 0
<51,0> <63,0> <64,0> 
Face verts 3 flags 0 mat 0
<51,0> <64,0> <52,0> 
Face verts 3 flags 0 mat 0
<52,0> <64,0> <65,0> 
Face verts 3 flags 0 mat 0
<52,0> <65,0> <53,0> 
Face verts 3 flags 0 mat 0
<53,0> <65,0> <66,0> 
Face verts 3 flags 0 mat 0
<53,0> <66,0> <54,0> 
Face verts 3 flags 0 mat 0
<54,0> <66,0> <67,0> 
Face verts 3 flags 0 mat 0
<54,0> <67,0> <55,0> 
Face verts 3 flags 0 mat 0
<55,0> <67,0> <68,0> 
Face verts 3 flags 0 mat 0
<55,0> <68,0> <56,0> 
Face verts 3 flags 0 mat 0
<56,0> <68,0> <69,0> 
Face verts 3 flags 0 mat 0
<56,0> <69,0> <57,0> 
Face verts 3 flags 0 mat 0
<57,0> <69,0> <70,0> 
Face verts 3 flags 0 mat 0
<57,0> <70,0> <58,0> 
Face verts 3 flags 0 mat 0
<58,0> <70,0> <71,0> 
Face verts 3 flags 0 mat 0
<58,0> <71,0> <59,0> 
Face verts 3 flags 0 mat 0
<59,0> <71,0> <60,0> 
Face verts 3 flags 0 mat 0
<59,0> <60,0> <48,0> 
Face verts 3 flags 0 mat 0
<60,0> <72,0> <73,0> 
Face verts 3 flags 0 mat 0
<60,0> <73,0> <61,0> 
Face verts 3 flags 0 mat 0
<61,0> <73,0> <74,0> 
Face verts 3 flags 0 mat 0
<61,0> <74,0> <62,0> 
Face verts 3 flags 0 mat 0
<62,0> <74,0> <75,0> 
Face verts 3 flags 0 mat 0
<62,0> <75,0> <63,0> 
Face verts 3 flags 0 mat 0
<63,0> <75,0> <76,0> 
Face verts 3 flags 0 mat 0
<63,0> <76,0> <64,0> 
Face verts 3 flags 0 mat 0
<64,0> <76,0> <77,0> 
Face verts 3 flags 0 mat 0
<64,0> <77,0> <65,0> 
Face verts 3 flags 0 mat 0
<65,0> <77,0> <78,0> 
Face verts 3 flags 0 mat 0
<65,0> <78,0> <66,0> 
Face verts 3 flags 0 mat 0
<66,0> <78,0> <79,0> 
Face verts 3 flags 0 mat 0
<66,0> <79,0> <67,0> 
Face verts 3 flags 0 mat 0
<67,0> <79,0> <80,0> 
Face verts 3 flags 0 mat 0
<67,0> <80,0> <68,0> 
Face verts 3 flags 0 mat 0
<68,0> <80,0> <81,0> 
Face verts 3 flags 0 mat 0
<68,0> <81,0> <69,0> 
Face verts 3 flags 0 mat 0
<69,0> <81,0> <82,0> 
Face verts 3 flags 0 mat 0
<69,0> <82,0> <70,0> 
Face verts 3 flags 0 mat 0
<70,0> <82,0> <83,0> 
Face verts 3 flags 0 mat 0
<70,0> <83,0> <71,0> 
Face verts 3 flags 0 mat 0
<71,0> <83,0> <72,0> 
Face verts 3 flags 0 mat 0
<71,0> <72,0> <60,0> 
Face verts 3 flags 0 mat 1
<72,0> <84,0> <85,0> 
Face verts 3 flags 0 mat 1
<72,0> <85,0> <73,0> 
Face verts 3 flags 0 mat 1
<73,0> <85,0> <86,0> 
Face verts 3 flags 0 mat 1
<73,0> <86,0> <74,0> 
Face verts 3 flags 0 mat 1
<74,0> <86,0> <87,0> 
Face verts 3 flags 0 mat 1
<74,0> <87,0> <75,0> 
Face verts 3 flags 0 mat 1
<75,0> <87,0> <88,0> 
Face verts 3 flags 0 mat 1
<75,0> <88,0> <76,0> 
Face verts 3 flags 0 mat 1
<76,0> <88,0> <89,0> 
Face verts 3 flags 0 mat 1
<76,0> <89,0> <77,0> 
Face verts 3 flags 0 mat 1
<77,0> <89,0> <90,0> 
Face verts 3 flags 0 mat 1
<77,0> <90,0> <78,0> 
Face verts 3 flags 0 mat 1
<78,0> <90,0> <91,0> 
Face verts 3 flags 0 mat 1
<78,0> <91,0> <79,0> 
Face verts 3 flags 0 mat 1
<79,0> <91,0> <92,0> 
Face verts 3 flags 0 mat 1
<79,0> <92,0> <80,0> 
Face verts 3 flags 0 mat 1
<80,0> <92,0> <93,0> 
Face verts 3 flags 0 mat 1
<80,0> <93,0> <81,0> 
Face verts 3 flags 0 mat 1
<81,0> <93,0> <94,0> 
Face verts 3 flags 0 mat 1
<81,0> <94,0> <82,0> 
Face verts 3 flags 0 mat 1
<82,0> <94,0> <95,0> 
Face verts 3 flags 0 mat 1
<82,0> <95,0> <83,0> 
Face verts 3 flags 0 mat 1
<83,0> <95,0> <84,0> 
Face verts 3 flags 0 mat 1
<83,0> <84,0> <72,0> 
Face verts 3 flags 0 mat 1
<84,0> <96,0> <97,0> 
Face verts 3 flags 0 mat 1
<84,0> <97,0> <85,0> 
Face verts 3 flags 0 mat 1
<85,0> <97,0> <98,0> 
Face verts 3 flags 0 mat 1
<85,0> <98,0> <86,0> 
Face verts 3 flags 0 mat 1
<86,0> <98,0> <99,0> 
Face verts 3 flags 0 mat 1
<86,0> <99,0> <87,0> 
Face verts 3 flags 0 mat 1
<87,0> <99,0> <100,0> 
Face verts 3 flags 0 mat 1
<87,0> <100,0> <88,0> 
Face verts 3 flags 0 mat 1
<88,0> <100,0> <101,0> 
Face verts 3 flags 0 mat 1
<88,0> <101,0> <89,0> 
Face verts 3 flags 0 mat 1
<89,0> <101,0> <102,0> 
Face verts 3 flags 0 mat 1
<89,0> <102,0> <90,0> 
Face verts 3 flags 0 mat 1
<90,0> <102,0> <103,0> 
Face verts 3 flags 0 mat 1
<90,0> <103,0> <91,0> 
Face verts 3 flags 0 mat 1
<91,0> <103,0> <104,0> 
Face verts 3 flags 0 mat 1
<91,0> <104,0> <92,0> 
Face verts 3 flags 0 mat 1
<92,0> <104,0> <105,0> 
Face verts 3 flags 0 mat 1
<92,0> <105,0> <93,0> 
Face verts 3 flags 0 mat 1
<93,0> <105,0> <106,0> 
Face verts 3 flags 0 mat 1
<93,0> <106,0> <94,0> 
Face verts 3 flags 0 mat 1
<94,0> <106,0> <107,0> 
Face verts 3 flags 0 mat 1
<94,0> <107,0> <95,0> 
Face verts 3 flags 0 mat 1
<95,0> <107,0> <96,0> 
Face verts 3 flags 0 mat 1
<95,0> <96,0> <84,0> 
Face verts 3 flags 0 mat 1
<96,0> <108,0> <109,0> 
Face verts 3 flags 0 mat 1
<96,0> <109,0> <97,0> 
Face verts 3 flags 0 mat 1
<97,0> <109,0> <110,0> 
Face verts 3 flags 0 mat 1
<97,0> <110,0> <98,0> 
Face verts 3 flags 0 mat 1
<98,0> <110,0> <111,0> 
Face verts 3 flags 0 mat 1
<98,0> <111,0> <99,0> 
Face verts 3 flags 0 mat 1
<99,0> <111,0> <112,0> 
Face verts 3 flags 0 mat 1
<99,0> <112,0> <100,0> 
Face verts 3 flags 0 mat 1
<100,0> <112,0> <113,0> 
Face verts 3 flags 0 mat 1
<100,0> <113,0> <101,0> 
Face verts 3 flags 0 mat 1
<101,0> <113,0> <114,0> 
Face verts 3 flags 0 mat 1
<101,0> <114,0> <102,0> 
Face verts 3 flags 0 mat 1
<102,0> <114,0> <115,0> 
Face verts 3 flags 0 mat 1
<102,0> <115,0> <103,0> 
Face verts 3 flags 0 mat 1
<103,0> <115,0> <116,0> 
Face verts 3 flags 0 mat 1
<103,0> <116,0> <104,0> 
Face verts 3 flags 0 mat 1
<104,0> <116,0> <117,0> 
Face verts 3 flags 0 mat 1
<104,0> <117,0> <105,0> 
Face verts 3 flags 0 mat 1
<105,0> <117,0> <118,0> 
Face verts 3 flags 0 mat 1
<105,0> <118,0> <106,0> 
Face verts 3 flags 0 mat 1
<106,0> <118,0> <119,0> 
Face verts 3 flags 0 mat 1
<106,0> <119,0> <107,0> 
Face verts 3 flags 0 mat 1
<107,0> <119,0> <108,0> 
Face verts 3 flags 0 mat 1
<107,0> <108,0> <96,0> 
Face verts 3 flags 0 mat 1
<108,0> <120,0> <121,0> 
Face verts 3 flags 0 mat 1
<108,0> <121,0> <109,0> 
Face verts 3 flags 0 mat 1
<109,0> <121,0> <122,0> 
Face verts 3 flags 0 mat 1
<109,0> <122,0> <110,0> 
Face verts 3 flags 0 mat 1
<110,0> <122,0> <123,0> 
Face verts 3 flags 0 mat 1
<110,0> <123,0> <111,0> 
Face verts 3 flags 0 mat 1
<111,0> <123,0> <124,0> 
Face verts 3 flags 0 mat 1
<111,0> <124,0> <112,0> 
Face verts 3 flags 0 mat 1
<112,0> <124,0> <125,0> 
Face verts 3 flags 0 mat 1
<112,0> <125,0> <113,0> 
Face verts 3 flags 0 mat 1
<113,0> <125,0> <126,0> 
Face verts 3 flags 0 mat 1
<113,0> <126,0> <114,0> 
Face verts 3 flags 0 mat 1
<114,0> <126,0> <127,0> 
Face verts 3 flags 0 mat 1
<114,0> <127,0> <115,0> 
Face verts 3 flags 0 mat 1
<115,0> <127,0> <128,0> 
Face verts 3 flags 0 mat 1
<115,0> <128,0> <116,0> 
Face verts 3 flags 0 mat 1
<116,0> <128,0> <129,0> 
Face verts 3 flags 0 mat 1
<116,0> <129,0> <117,0> 
Face verts 3 flags 0 mat 1
<117,0> <129,0> <130,0> 
Face verts 3 flags 0 mat 1
<117,0> <130,0> <118,0> 
Face verts 3 flags 0 mat 1
<118,0> <130,0> <131,0> 
Face verts 3 flags 0 mat 1
<118,0> <131,0> <119,0> 
Face verts 3 flags 0 mat 1
<119,0> <131,0> <120,0> 
Face verts 3 flags 0 mat 1
<119,0> <120,0> <108,0> 
Face verts 3 flags 0 mat 1
<120,0> <132,0> <133,0> 
Face verts 3 flags 0 mat 1
<120,0> <133,0> <121,0> 
Face verts 3 flags 0 mat 1
<121,0> <133,0> <134,0> 
Face verts 3 flags 0 mat 1
<121,0> <134,0> <122,0> 
Face verts 3 flags 0 mat 1
<122,0> <134,0> <135,0> 
Face verts 3 flags 0 mat 1
<122,0> <135,0> <123,0> 
Face verts 3 flags 0 mat 1
<123,0> <135,0> <136,0> 
Face verts 3 flags 0 mat 1
<123,0> <136,0> <124,0> 
Face verts 3 flags 0 mat 1
<124,0> <136,0> <137,0> 
Face verts 3 flags 0 mat 1
<124,0> <137,0> <125,0> 
Face verts 3 flags 0 mat 1
<125,0> <137,0> <138,0> 
Face verts 3 flags 0 mat 1
<125,0> <138,0> <126,0> 
Face verts 3 flags 0 mat 1
<126,0> <138,0> <139,0> 
Face verts 3 flags 0 mat 1
<126,0> <139,0> <127,0> 
Face verts 3 flags 0 mat 1
<127,0> <139,0> <140,0> 
Face verts 3 flags 0 mat 1
<127,0> <140,0> <128,0> 
Face verts 3 flags 0 mat 1
<128,0> <140,0> <141,0> 
Face verts 3 flags 0 mat 1
<128,0> <141,0> <129,0> 
Face verts 3 flags 0 mat 1
<129,0> <141,0> <142,0> 
Face verts 3 flags 0 mat 1
<129,0> <142,0> <130,0> 
Face verts 3 flags 0 mat 1
<130,0> <142,0> <143,0> 
Face verts 3 flags 0 mat 1
<130,0> <143,0> <131,0> 
Face verts 3 flags 0 mat 1
<131,0> <143,0> <132,0> 
Face verts 3 flags 0 mat 1
<131,0> <132,0> <120,0> 
Face verts 3 flags 0 mat 1
<132,0> <144,0> <145,0> 
Face verts 3 flags 0 mat 1
<132,0> <145,0> <133,0> 
Face verts 3 flags 0 mat 1
<133,0> <145,0> <146,0> 
Face verts 3 flags 0 mat 1
<133,0> <146,0> <134,0> 
Face verts 3 flags 0 mat 1
<134,0> <146,0> <147,0> 
Face verts 3 flags 0 mat 1
<134,0> <147,0> <135,0> 
Face verts 3 flags 0 mat 1
<135,0> <147,0> <148,0> 
Face verts 3 flags 0 mat 1
<135,0> <148,0> <136,0> 
Face verts 3 flags 0 mat 1
<136,0> <148,0> <149,0> 
Face verts 3 flags 0 mat 1
<136,0> <149,0> <137,0> 
Face verts 3 flags 0 mat 1
<137,0> <149,0> <150,0> 
Face verts 3 flags 0 mat 1
<137,0> <150,0> <138,0> 
Face verts 3 flags 0 mat 1
<138,0> <150,0> <151,0> 
Face verts 3 flags 0 mat 1
<138,0> <151,0> <139,0> 
Face verts 3 flags 0 mat 1
<139,0> <151,0> <152,0> 
Face verts 3 flags 0 mat 1
<139,0> <152,0> <140,0> 
Face verts 3 flags 0 mat 1
<140,0> <152,0> <153,0> 
Face verts 3 flags 0 mat 1
<140,0> <153,0> <141,0> 
Face verts 3 flags 0 mat 1
<141,0> <153,0> <154,0> 
Face verts 3 flags 0 mat 1
<141,0> <154,0> <142,0> 
Face verts 3 flags 0 mat 1
<142,0> <154,0> <155,0> 
Face verts 3 flags 0 mat 1
<142,0> <155,0> <143,0> 
Face verts 3 flags 0 mat 1
<143,0> <155,0> <144,0> 
Face verts 3 flags 0 mat 1
<143,0> <144,0> <132,0> 
Face verts 3 flags 0 mat 2
<144,0> <156,0> <157,0> 
Face verts 3 flags 0 mat 2
<144,0> <157,0> <145,0> 
Face verts 3 flags 0 mat 2
<145,0> <157,0> <158,0> 
Face verts 3 flags 0 mat 2
<145,0> <158,0> <146,0> 
Face verts 3 flags 0 mat 2
<146,0> <158,0> <159,0> 
Face verts 3 flags 0 mat 2
<146,0> <159,0> <147,0> 
Face verts 3 flags 0 mat 2
<147,0> <159,0> <160,0> 
Face verts 3 flags 0 mat 2
<147,0> <160,0> <148,0> 
Face verts 3 flags 0 mat 2
<148,0> <160,0> <161,0> 
Face verts 3 flags 0 mat 2
<148,0> <161,0> <149,0> 
Face verts 3 flags 0 mat 2
<149,0> <161,0> <162,0> 
Face verts 3 flags 0 mat 2
<149,0> <162,0> <150,0> 
Face verts 3 flags 0 mat 2
<150,0> <162,0> <163,0> 
Face verts 3 flags 0 mat 2
<150,0> <163,0> <151,0> 
Face verts 3 flags 0 mat 2
<151,0> <163,0> <164,0> 
Face verts 3 flags 0 mat 2
<151,0> <164,0> <152,0> 
Face verts 3 flags 0 mat 2
<152,0> <164,0> <165,0> 
Face verts 3 flags 0 mat 2
<152,0> <165,0> <153,0> 
Face verts 3 flags 0 mat 2
<153,0> <165,0> <166,0> 
Face verts 3 flags 0 mat 2
<153,0> <166,0> <154,0> 
Face verts 3 flags 0 mat 2
<154,0> <166,0> <167,0> 
Face verts 3 flags 0 mat 2
<154,0> <167,0> <155,0> 
Face verts 3 flags 0 mat 2
<155,0> <167,0> <156,0> 
Face verts 3 flags 0 mat 2
<155,0> <156,0> <144,0> 
Face verts 3 flags 0 mat 2
<156,0> <168,0> <169,0> 
Face verts 3 flags 0 mat 2
<156,0> <169,0> <157,0> 
Face verts 3 flags 0 mat 2
<157,0> <169,0> <170,0> 
Face verts 3 flags 0 mat 2
<157,0> <170,0> <158,0> 
Face verts 3 flags 0 mat 2
<158,0> <170,0> <171,0> 
Face verts 3 flags 0 mat 2
<158,0> <171,0> <159,0> 
Face verts 3 flags 0 mat 2
<159,0> <171,0> <172,0> 
Face verts 3 flags 0 mat 2
<159,0> <172,0> <160,0> 
Face verts 3 flags 0 mat 2
<160,0> <172,0> <173,0> 
Face verts 3 flags 0 mat 2
<160,0> <173,0> <161,0> 
Face verts 3 flags 0 mat 2
<161,0> <173,0> <174,0> 
Face verts 3 flags 0 mat 2
<161,0> <174,0> <162,0> 
Face verts 3 flags 0 mat 2
<162,0> <174,0> <175,0> 
Face verts 3 flags 0 mat 2
<162,0> <175,0> <163,0> 
Face verts 3 flags 0 mat 2
<163,0> <175,0> <176,0> 
Face verts 3 flags 0 mat 2
<163,0> <176,0> <164,0> 
Face verts 3 flags 0 mat 2
<164,0> <176,0> <177,0> 
Face verts 3 flags 0 mat 2
<164,0> <177,0> <165,0> 
Face verts 3 flags 0 mat 2
<165,0> <177,0> <178,0> 
Face verts 3 flags 0 mat 2
<165,0> <178,0> <166,0> 
Face verts 3 flags 0 mat 2
<166,0> <178,0> <179,0> 
Face verts 3 flags 0 mat 2
<166,0> <179,0> <167,0> 
Face verts 3 flags 0 mat 2
<167,0> <179,0> <168,0> 
Face verts 3 flags 0 mat 2
<167,0> <168,0> <156,0> 
Face verts 3 flags 0 mat 2
<168,0> <180,0> <181,0> 
Face verts 3 flags 0 mat 2
<168,0> <181,0> <169,0> 
Face verts 3 flags 0 mat 2
<169,0> <181,0> <182,0> 
Face verts 3 flags 0 mat 2
<169,0> <182,0> <170,0> 
Face verts 3 flags 0 mat 2
<170,0> <182,0> <183,0> 
Face verts 3 flags 0 mat 2
<170,0> <183,0> <171,0> 
Face verts 3 flags 0 mat 2
<171,0> <183,0> <184,0> 
Face verts 3 flags 0 mat 2
<171,0> <184,0> <172,0> 
Face verts 3 flags 0 mat 2
<172,0> <184,0> <185,0> 
Face verts 3 flags 0 mat 2
<172,0> <185,0> <173,0> 
Face verts 3 flags 0 mat 2
<173,0> <185,0> <186,0> 
Face verts 3 flags 0 mat 2
<173,0> <186,0> <174,0> 
Face verts 3 flags 0 mat 2
<174,0> <186,0> <187,0> 
Face verts 3 flags 0 mat 2
<174,0> <187,0> <175,0> 
Face verts 3 flags 0 mat 2
<175,0> <187,0> <188,0> 
Face verts 3 flags 0 mat 2
<175,0> <188,0> <176,0> 
Face verts 3 flags 0 mat 2
<176,0> <188,0> <189,0> 
Face verts 3 flags 0 mat 2
<176,0> <189,0> <177,0> 
Face verts 3 flags 0 mat 2
<177,0> <189,0> <190,0> 
Face verts 3 flags 0 mat 2
<177,0> <190,0> <178,0> 
Face verts 3 flags 0 mat 2
<178,0> <190,0> <191,0> 
Face verts 3 flags 0 mat 2
<178,0> <191,0> <179,0> 
Face verts 3 flags 0 mat 2
<179,0> <191,0> <180,0> 
Face verts 3 flags 0 mat 2
<179,0> <180,0> <168,0> 
Face verts 3 flags 0 mat 2
<180,0> <192,0> <193,0> 
Face verts 3 flags 0 mat 2
<180,0> <193,0> <181,0> 
Face verts 3 flags 0 mat 2
<181,0> <193,0> <194,0> 
Face verts 3 flags 0 mat 2
<181,0> <194,0> <182,0> 
Face verts 3 flags 0 mat 2
<182,0> <194,0> <195,0> 
Face verts 3 flags 0 mat 2
<182,0> <195,0> <183,0> 
Face verts 3 flags 0 mat 2
<183,0> <195,0> <196,0> 
Face verts 3 flags 0 mat 2
<183,0> <196,0> <184,0> 
Face verts 3 flags 0 mat 2
<184,0> <196,0> <197,0> 
Face verts 3 flags 0 mat 2
<184,0> <197,0> <185,0> 
Face verts 3 flags 0 mat 2
<185,0> <197,0> <198,0> 
Face verts 3 flags 0 mat 2
<185,0> <198,0> <186,0> 
Face verts 3 flags 0 mat 2
<186,0> <198,0> <199,0> 
Face verts 3 flags 0 mat 2
<186,0> <199,0> <187,0> 
Face verts 3 flags 0 mat 2
<187,0> <199,0> <200,0> 
Face verts 3 flags 0 mat 2
<187,0> <200,0> <188,0> 
Face verts 3 flags 0 mat 2
<188,0> <200,0> <201,0> 
Face verts 3 flags 0 mat 2
<188,0> <201,0> <189,0> 
Face verts 3 flags 0 mat 2
<189,0> <201,0> <202,0> 
Face verts 3 flags 0 mat 2
<189,0> <202,0> <190,0> 
Face verts 3 flags 0 mat 2
<190,0> <202,0> <203,0> 
Face verts 3 flags 0 mat 2
<190,0> <203,0> <191,0> 
Face verts 3 flags 0 mat 2
<191,0> <203,0> <192,0> 
Face verts 3 flags 0 mat 2
<191,0> <192,0> <180,0> 
Face verts 3 flags 0 mat 2
<192,0> <204,0> <205,0> 
Face verts 3 flags 0 mat 2
<192,0> <205,0> <193,0> 
Face verts 3 flags 0 mat 2
<193,0> <205,0> <206,0> 
Face verts 3 flags 0 mat 2
<193,0> <206,0> <194,0> 
Face verts 3 flags 0 mat 2
<194,0> <206,0> <207,0> 
Face verts 3 flags 0 mat 2
<194,0> <207,0> <195,0> 
Face verts 3 flags 0 mat 2
<195,0> <207,0> <208,0> 
Face verts 3 flags 0 mat 2
<195,0> <208,0> <196,0> 
Face verts 3 flags 0 mat 2
<196,0> <208,0> <209,0> 
Face verts 3 flags 0 mat 2
<196,0> <209,0> <197,0> 
Face verts 3 flags 0 mat 2
<197,0> <209,0> <210,0> 
Face verts 3 flags 0 mat 2
<197,0> <210,0> <198,0> 
Face verts 3 flags 0 mat 2
<198,0> <210,0> <211,0> 
Face verts 3 flags 0 mat 2
<198,0> <211,0> <199,0> 
Face verts 3 flags 0 mat 2
<199,0> <211,0> <212,0> 
Face verts 3 flags 0 mat 2
<199,0> <212,0> <200,0> 
Face verts 3 flags 0 mat 2
<200,0> <212,0> <213,0> 
Face verts 3 flags 0 mat 2
<200,0> <213,0> <201,0> 
Face verts 3 flags 0 mat 2
<201,0> <213,0> <214,0> 
Face verts 3 flags 0 mat 2
<201,0> <214,0> <202,0> 
Face verts 3 flags 0 mat 2
<202,0> <214,0> <215,0> 
Face verts 3 flags 0 mat 2
<202,0> <215,0> <203,0> 
Face verts 3 flags 0 mat 2
<203,0> <215,0> <204,0> 
Face verts 3 flags 0 mat 2
<203,0> <204,0> <192,0> 
Face verts 3 flags 0 mat 2
<204,0> <216,0> <217,0> 
Face verts 3 flags 0 mat 2
<204,0> <217,0> <205,0> 
Face verts 3 flags 0 mat 2
<205,0> <217,0> <218,0> 
Face verts 3 flags 0 mat 2
<205,0> <218,0> <206,0> 
Face verts 3 flags 0 mat 2
<206,0> <218,0> <219,0> 
Face verts 3 flags 0 mat 2
<206,0> <219,0> <207,0> 
Face verts 3 flags 0 mat 2
<207,0> <219,0> <220,0> 
Face verts 3 flags 0 mat 2
<207,0> <220,0> <208,0> 
Face verts 3 flags 0 mat 2
<208,0> <220,0> <221,0> 
Face verts 3 flags 0 mat 2
<208,0> <221,0> <209,0> 
Face verts 3 flags 0 mat 2
<209,0> <221,0> <222,0> 
Face verts 3 flags 0 mat 2
<209,0> <222,0> <210,0> 
Face verts 3 flags 0 mat 2
<210,0> <222,0> <223,0> 
Face verts 3 flags 0 mat 2
<210,0> <223,0> <211,0> 
Face verts 3 flags 0 mat 2
<211,0> <223,0> <224,0> 
Face verts 3 flags 0 mat 2
<211,0> <224,0> <212,0> 
Face verts 3 flags 0 mat 2
<212,0> <224,0> <225,0> 
Face verts 3 flags 0 mat 2
<212,0> <225,0> <213,0> 
Face verts 3 flags 0 mat 2
<213,0> <225,0> <226,0> 
Face verts 3 flags 0 mat 2
<213,0> <226,0> <214,0> 
Face verts 3 flags 0 mat 2
<214,0> <226,0> <227,0> 
Face verts 3 flags 0 mat 2
<214,0> <227,0> <215,0> 
Face verts 3 flags 0 mat 2
<215,0> <227,0> <216,0> 
Face verts 3 flags 0 mat 2
<215,0> <216,0> <204,0> 
Face verts 3 flags 0 mat 3
<216,0> <228,0> <229,0> 
Face verts 3 flags 0 mat 3
<216,0> <229,0> <217,0> 
Face verts 3 flags 0 mat 3
<217,0> <229,0> <230,0> 
Face verts 3 flags 0 mat 3
<217,0> <230,0> <218,0> 
Face verts 3 flags 0 mat 3
<218,0> <230,0> <231,0> 
Face verts 3 flags 0 mat 3
<218,0> <231,0> <219,0> 
Face verts 3 flags 0 mat 3
<219,0> <231,0> <232,0> 
Face verts 3 flags 0 mat 3
<219,0> <232,0> <220,0> 
Face verts 3 flags 0 mat 3
<220,0> <232,0> <233,0> 
Face verts 3 flags 0 mat 3
<220,0> <233,0> <221,0> 
Face verts 3 flags 0 mat 3
<221,0> <233,0> <234,0> 
Face verts 3 flags 0 mat 3
<221,0> <234,0> <222,0> 
Face verts 3 flags 0 mat 3
<222,0> <234,0> <235,0> 
Face verts 3 flags 0 mat 3
<222,0> <235,0> <223,0> 
Face verts 3 flags 0 mat 3
<223,0> <235,0> <236,0> 
Face verts 3 flags 0 mat 3
<223,0> <236,0> <224,0> 
Face verts 3 flags 0 mat 3
<224,0> <236,0> <237,0> 
Face verts 3 flags 0 mat 3
<224,0> <237,0> <225,0> 
Face verts 3 flags 0 mat 3
<225,0> <237,0> <238,0> 
Face verts 3 flags 0 mat 3
<225,0> <238,0> <226,0> 
Face verts 3 flags 0 mat 3
<226,0> <238,0> <239,0> 
Face verts 3 flags 0 mat 3
<226,0> <239,0> <227,0> 
Face verts 3 flags 0 mat 3
<227,0> <239,0> <228,0> 
Face verts 3 flags 0 mat 3
<227,0> <228,0> <216,0> 
Face verts 3 flags 0 mat 3
<228,0> <240,0> <241,0> 
Face verts 3 flags 0 mat 3
<228,0> <241,0> <229,0> 
Face verts 3 flags 0 mat 3
<229,0> <241,0> <242,0> 
Face verts 3 flags 0 mat 3
<229,0> <242,0> <230,0> 
Face verts 3 flags 0 mat 3
<230,0> <242,0> <243,0> 
Face verts 3 flags 0 mat 3
<230,0> <243,0> <231,0> 
Face verts 3 flags 0 mat 3
<231,0> <243,0> <244,0> 
Face verts 3 flags 0 mat 3
<231,0> <244,0> <232,0> 
Face verts 3 flags 0 mat 3
<232,0> <244,0> <245,0> 
Face verts 3 flags 0 mat 3
<232,0> <245,0> <233,0> 
Face verts 3 flags 0 mat 3
<233,0> <245,0> <246,0> 
Face verts 3 flags 0 mat 3
<233,0> <246,0> <234,0> 
Face verts 3 flags 0 mat 3
<234,0> <246,0> <247,0> 
Face verts 3 flags 0 mat 3
<234,0> <247,0> <235,0> 
Face verts 3 flags 0 mat 3
<235,0> <247,0> <248,0> 
Face verts 3 flags 0 mat 3
<235,0> <248,0> <236,0> 
Face verts 3 flags 0 mat 3
<236,0> <248,0> <249,0> 
Face verts 3 flags 0 mat 3
<236,0> <249,0> <237,0> 
Face verts 3 flags 0 mat 3
<237,0> <249,0> <250,0> 
Face verts 3 flags 0 mat 3
<237,0> <250,0> <238,0> 
Face verts 3 flags 0 mat 3
<238,0> <250,0> <251,0> 
Face verts 3 flags 0 mat 3
<238,0> <251,0> <239,0> 
Face verts 3 flags 0 mat 3
<239,0> <251,0> <240,0> 
Face verts 3 flags 0 mat 3
<239,0> <240,0> <228,0> 
Face verts 3 flags 0 mat 3
<240,0> <252,0> <253,0> 
Face verts 3 flags 0 mat 3
<240,0> <253,0> <241,0> 
Face verts 3 flags 0 mat 3
<241,0> <253,0> <254,0> 
Face verts 3 flags 0 mat 3
<241,0> <254,0> <242,0> 
Face verts 3 flags 0 mat 3
<242,0> <254,0> <255,0> 
Face verts 3 flags 0 mat 3
<242,0> <255,0> <243,0> 
Face verts 3 flags 0 mat 3
<243,0> <255,0> <256,0> 
Face verts 3 flags 0 mat 3
<243,0> <256,0> <244,0> 
Face verts 3 flags 0 mat 3
<244,0> <256,0> <257,0> 
Face verts 3 flags 0 mat 3
<244,0> <257,0> <245,0> 
Face verts 3 flags 0 mat 3
<245,0> <257,0> <258,0> 
Face verts 3 flags 0 mat 3
<245,0> <258,0> <246,0> 
Face verts 3 flags 0 mat 3
<246,0> <258,0> <259,0> 
Face verts 3 flags 0 mat 3
<246,0> <259,0> <247,0> 
Face verts 3 flags 0 mat 3
<247,0> <259,0> <260,0> 
Face verts 3 flags 0 mat 3
<247,0> <260,0> <248,0> 
Face verts 3 flags 0 mat 3
<248,0> <260,0> <261,0> 
Face verts 3 flags 0 mat 3
<248,0> <261,0> <249,0> 
Face verts 3 flags 0 mat 3
<249,0> <261,0> <262,0> 
Face verts 3 flags 0 mat 3
<249,0> <262,0> <250,0> 
Face verts 3 flags 0 mat 3
<250,0> <262,0> <263,0> 
Face verts 3 flags 0 mat 3
<250,0> <263,0> <251,0> 
Face verts 3 flags 0 mat 3
<251,0> <263,0> <252,0> 
Face verts 3 flags 0 mat 3
<251,0> <252,0> <240,0> 
Face verts 3 flags 0 mat 3
<252,0> <264,0> <265,0> 
Face verts 3 flags 0 mat 3
<252,0> <265,0> <253,0> 
Face verts 3 flags 0 mat 3
<253,0> <265,0> <266,0> 
Face verts 3 flags 0 mat 3
<253,0> <266,0> <254,0> 
Face verts 3 flags 0 mat 3
<254,0> <266,0> <267,0> 
Face verts 3 flags 0 mat 3
<254,0> <267,0> <255,0> 
Face verts 3 flags 0 mat 3
<255,0> <267,0> <268,0> 
Face verts 3 flags 0 mat 3
<255,0> <268,0> <256,0> 
Face verts 3 flags 0 mat 3
<256,0> <268,0> <269,0> 
Face verts 3 flags 0 mat 3
<256,0> <269,0> <257,0> 
Face verts 3 flags 0 mat 3
<257,0> <269,0> <270,0> 
Face verts 3 flags 0 mat 3
<257,0> <270,0> <258,0> 
Face verts 3 flags 0 mat 3
<258,0> <270,0> <271,0> 
Face verts 3 flags 0 mat 3
<258,0> <271,0> <259,0> 
Face verts 3 flags 0 mat 3
<259,0> <271,0> <272,0> 
Face verts 3 flags 0 mat 3
<259,0> <272,0> <260,0> 
Face verts 3 flags 0 mat 3
<260,0> <272,0> <273,0> 
Face verts 3 flags 0 mat 3
<260,0> <273,0> <261,0> 
Face verts 3 flags 0 mat 3
<261,0> <273,0> <274,0> 
Face verts 3 flags 0 mat 3
<261,0> <274,0> <262,0> 
Face verts 3 flags 0 mat 3
<262,0> <274,0> <275,0> 
Face verts 3 flags 0 mat 3
<262,0> <275,0> <263,0> 
Face verts 3 flags 0 mat 3
<263,0> <275,0> <264,0> 
Face verts 3 flags 0 mat 3
<263,0> <264,0> <252,0> 
Face verts 3 flags 0 mat 3
<264,0> <276,0> <277,0> 
Face verts 3 flags 0 mat 3
<264,0> <277,0> <265,0> 
Face verts 3 flags 0 mat 3
<265,0> <277,0> <278,0> 
Face verts 3 flags 0 mat 3
<265,0> <278,0> <266,0> 
Face verts 3 flags 0 mat 3
<266,0> <278,0> <279,0> 
Face verts 3 flags 0 mat 3
<266,0> <279,0> <267,0> 
Face verts 3 flags 0 mat 3
<267,0> <279,0> <280,0> 
Face verts 3 flags 0 mat 3
<267,0> <280,0> <268,0> 
Face verts 3 flags 0 mat 3
<268,0> <280,0> <281,0> 
Face verts 3 flags 0 mat 3
<268,0> <281,0> <269,0> 
Face verts 3 flags 0 mat 3
<269,0> <281,0> <282,0> 
Face verts 3 flags 0 mat 3
<269,0> <282,0> <270,0> 
Face verts 3 flags 0 mat 3
<270,0> <282,0> <283,0> 
Face verts 3 flags 0 mat 3
<270,0> <283,0> <271,0> 
Face verts 3 flags 0 mat 3
<271,0> <283,0> <284,0> 
Face verts 3 flags 0 mat 3
<271,0> <284,0> <272,0> 
Face verts 3 flags 0 mat 3
<272,0> <284,0> <285,0> 
Face verts 3 flags 0 mat 3
<272,0> <285,0> <273,0> 
Face verts 3 flags 0 mat 3
<273,0> <285,0> <286,0> 
Face verts 3 flags 0 mat 3
<273,0> <286,0> <274,0> 
Face verts 3 flags 0 mat 3
<274,0> <286,0> <287,0> 
Face verts 3 flags 0 mat 3
<274,0> <287,0> <275,0> 
Face verts 3 flags 0 mat 3
<275,0> <287,0> <276,0> 
Face verts 3 flags 0 mat 3
<275,0> <276,0> <264,0> 
Face verts 3 flags 0 mat 3
<276,0> <0,0> <1,0> 
Face verts 3 flags 0 mat 3
<276,0> <1,0> <277,0> 
Face verts 3 flags 0 mat 3
<277,0> <1,0> <2,0> 
Face verts 3 flags 0 mat 3
<277,0> <2,0> <278,0> 
Face verts 3 flags 0 mat 3
<278,0> <2,0> <3,0> 
Face verts 3 flags 0 mat 3
<278,0> <3,0> <279,0> 
Face verts 3 flags 0 mat 3
<279,0> <3,0> <4,0> 
Face verts 3 flags 0 mat 3
<279,0> <4,0> <280,0> 
Face verts 3 flags 0 mat 3
<280,0> <4,0> <5,0> 
Face verts 3 flags 0 mat 3
<280,0> <5,0> <281,0> 
Face verts 3 flags 0 mat 3
<281,0> <5,0> <6,0> 
Face verts 3 flags 0 mat 3
<281,0> <6,0> <282,0> 
Face verts 3 flags 0 mat 3
<282,0> <6,0> <7,0> 
Face verts 3 flags 0 mat 3
<282,0> <7,0> <283,0> 
Face verts 3 flags 0 mat 3
<283,0> <7,0> <8,0> 
Face verts 3 flags 0 mat 3
<283,0> <8,0> <284,0> 
Face verts 3 flags 0 mat 3
<284,0> <8,0> <9,0> 
Face verts 3 flags 0 mat 3
<284,0> <9,0> <285,0> 
Face verts 3 flags 0 mat 3
<285,0> <9,0> <10,0> 
Face verts 3 flags 0 mat 3
<285,0> <10,0> <286,0> 
Face verts 3 flags 0 mat 3
<286,0> <10,0> <11,0> 
Face verts 3 flags 0 mat 3
<286,0> <11,0> <287,0> 
Face verts 3 flags 0 mat 3
<287,0> <11,0> <0,0> 
Face verts 3 flags 0 mat 3
<287,0> <0,0> <276,0> 
Unit V0.01 Id 4001 Parent 4000 Size 00000009
Units 2
Mat1 V0.06 Id 5001 Parent 4000 Size 00000093
mat# 1
shader: phong  facet: auto40
rgb 0.8,0.8,0.8
alpha 1  ka 0.25  ks 0.4  exp 0.1  ior 1
ShBx V0.02 Id 6001 Parent 5001 Size 00000415
Shader class: color
Shader name: "plain color" (plain)
Number of parameters: 1
colour: color (204, 204, 204)
Shader class: transparency
Shader name: "none" (none)
Number of parameters: 0
Shader class: reflectance
Shader name: "caligari phong" (caligari phong)
Number of parameters: 2
ambient factor: float 0.25
diffuse factor: float 0.6
Shader class: displacement
Shader name: "none" (none)
Number of parameters: 0
Mat1 V0.06 Id 5002 Parent 4000 Size 00000093
mat# 2
shader: phong  facet: auto40
rgb 0.6,0.6,0.6
alpha 1  ka 0.25  ks 0.4  exp 0.1  ior 1
ShBx V0.02 Id 6002 Parent 5002 Size 00000415
Shader class: color
Shader name: "plain color" (plain)
Number of parameters: 1
colour: color (153, 153, 153)
Shader class: transparency
Shader name: "none" (none)
Number of parameters: 0
Shader class: reflectance
Shader name: "caligari phong" (caligari phong)
Number of parameters: 2
ambient factor: float 0.25
diffuse factor: float 0.6
Shader class: displacement
Shader name: "none" (none)
Number of parameters: 0
Mat1 V0.06 Id 5003 Parent 4000 Size 00000093
mat# 3
shader: phong  facet: auto40
rgb 0.4,0.4,0.4
alpha 1  ka 0.25  ks 0.4  exp 0.1  ior 1
ShBx V0.02 Id 6003 Parent 5003 Size 00000415
Shader class: color
Shader name: "plain color" (plain)
Number of parameters: 1
colour: color (102, 102, 102)
Shader class: transparency
Shader name: "none" (none)
Number of parameters: 0
Shader class: reflectance
Shader name: "caligari phong" (caligari phong)
Number of parameters: 2
ambient factor: float 0.25
diffuse factor: float 0.6
Shader class: displacement
Shader name: "none" (none)
Number of parameters: 0
Mat1 V0.06 Id 5000 Parent 4000 Size 00000093
mat# 0
shader: phong  facet: auto40
rgb 0.2,0.2,0.2
alpha 1  ka 0.25  ks 0.4  exp 0.1  ior 1
ShBx V0.02 Id 6000 Parent 5000 Size 00000412
Shader class: color
Shader name: "plain color" (plain)
Number of parameters: 1
colour: color (51, 51, 51)
Shader class: transparency
Shader name: "none" (none)
Number of parameters: 0
Shader class: reflectance
Shader name: "caligari phong" (caligari phong)
Number of parameters: 2
ambient factor: float 0.25
diffuse factor: float 0.6
Shader class: displacement
Shader name: "none" (none)
Number of parameters: 0
END  V1.00 Id 0 Parent 0 Size        0
