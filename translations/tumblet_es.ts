<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>tumblet::desktop</name>
    <message>
        <source>Turn and drop the falling pieces to fill rows</source>
        <translation>Gira y suelta las piezas que caen para completar filas</translation>
    </message>
    <message>
        <source>Pieces of four cells, in seven shapes and colours, enter at the top of a field of ten columns by twenty-five rows and fall one row per tick. Shift them with the arrow keys, turn them with Up and drop them with Down: a full row vanishes and the rows above it move down.</source>
        <translation>Las piezas de cuatro casillas, en siete formas y colores, entran por arriba en un tablero de diez columnas por veinticinco filas y bajan una fila a intervalos regulares. Muévelas con las flechas, gíralas con Flecha arriba y suéltalas con Flecha abajo: una fila completa desaparece y las filas de encima bajan.</translation>
    </message>
    <message>
        <source>Three difficulties set how fast the pieces fall. Each piece that lands scores 10 points and each row cleared 150.</source>
        <translation>Tres niveles de dificultad fijan la velocidad a la que caen las piezas. Cada pieza que aterriza suma 10 puntos y cada fila completada, 150.</translation>
    </message>
    <message>
        <source>falling;blocks;pieces;rows;puzzle;</source>
        <translation>caída;bloques;piezas;filas;puzle;rompecabezas;</translation>
    </message>
</context>
<context>
    <name>tumblet::ui::GameWindow</name>
    <message>
        <source>Next:</source>
        <translation>Próxima</translation>
    </message>
    <message>
        <source>Hint:         To rotate the object press the &apos;Up Arrow&apos;</source>
        <translation>Consejo:         pulsa «Flecha&#xa0;arriba» para girar la pieza</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Puntos:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Cómo jugar:</translation>
    </message>
    <message>
        <source>   To place peice directly on the spot it is hovering over, press the &apos;Down Arrow&apos;. To move peice from side to side press the &apos;Left Arrow&apos; to move left, and the &apos;Right Arrow&apos; to move right. To exit the game click the &apos;X&apos; at the top of the screen.</source>
        <translation>   Para dejar caer la pieza en línea recta hasta que aterrice, pulsa «Flecha&#xa0;abajo». Para moverla de un lado a otro, pulsa «Flecha&#xa0;izquierda» o «Flecha&#xa0;derecha». Para salir del juego, haz clic en la «X» de la parte superior de la pantalla.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Your score was %1</source>
        <translation>Tu puntuación: %1</translation>
    </message>
    <message>
        <source>Playing field</source>
        <translation>Tablero</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Próxima pieza</translation>
    </message>
    <message>
        <source>square</source>
        <translation>cuadrado</translation>
    </message>
    <message>
        <source>line</source>
        <translation>línea</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>mirrored L</source>
        <translation>L invertida</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>step</source>
        <translation>escalón</translation>
    </message>
    <message>
        <source>mirrored step</source>
        <translation>escalón invertido</translation>
    </message>
    <message>
        <source>Score: %1.</source>
        <translation>Puntos: %1.</translation>
    </message>
    <message>
        <source>Stack height: %1.</source>
        <translation>Altura de la pila: %1.</translation>
    </message>
    <message>
        <source>Falling: %1 in column %2. Stack height: %3.</source>
        <translation>Cae: %1 en la columna %2. Altura de la pila: %3.</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Próxima pieza: %1</translation>
    </message>
</context>
<context>
    <name>tumblet::ui::StartWindow</name>
    <message>
        <source>Easy</source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Difficulty Level:</source>
        <translation>Dificultad:</translation>
    </message>
</context>
</TS>
