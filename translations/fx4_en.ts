<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="30027">
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30320">
        <source>Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30321">
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30325">
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30326">
        <source>Echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30327">
        <source>Reverb</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30960">
        <source>Exciter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30961">
        <source>BBE</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30322">
        <source>L/R</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30323">
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30324">
        <source>Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30328">
        <source>Mic and music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30330">
        <source>level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30331">
        <source>limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30332">
        <source>delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30333">
        <source>left delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30334">
        <source>right delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30335">
        <source>balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30336">
        <source>music level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30337">
        <source>mic level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30338">
        <source>DVD level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30339">
        <source>BGM level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30340">
        <source>AGC</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30341">
        <source>mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30342">
        <source>phase invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30343">
        <source>gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30344">
        <source>effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30345">
        <source>input select</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30346">
        <source>feedback suppression</source>
        <oldsource>FBT</oldsource>
        <translation type="unfinished"></translation>
    </message>
    <message id="30349">
        <source>left repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30350">
        <source>right repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30351">
        <source>double</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30354">
        <source>pre-delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30355">
        <source>time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30356">
        <source>exciter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30357">
        <source>high cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30358">
        <source>low cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30360">
        <source>EQ band %1 frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30361">
        <source>EQ band %1 Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30362">
        <source>EQ band %1 gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30363">
        <source>EQ band %1 type</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30365">
        <source>high-pass frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30366">
        <source>high-pass type</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30367">
        <source>low-pass frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30368">
        <source>low-pass type</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30410">
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30411">
        <source>mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30412">
        <source>low band frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30413">
        <source>low band gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30414">
        <source>high band frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30415">
        <source>high band gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30416">
        <source>switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30417">
        <source>peak frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30418">
        <source>peak gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30419">
        <source>peak width</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30420">
        <source>shelf frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30421">
        <source>shelf gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30422">
        <source>shelf width</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30423">
        <source>spare mute bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30380">
        <source>BYPASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30381">
        <source>Butterworth -6dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30382">
        <source>Bessel -6dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30383">
        <source>Butterworth -12dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30384">
        <source>Bessel -12dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30385">
        <source>Link/Riley -12dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30386">
        <source>Butterworth -18dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30387">
        <source>Bessel -18dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30388">
        <source>Butterworth -24dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30389">
        <source>Bessel -24dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30390">
        <source>Link/Riley -24dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30391">
        <source>Peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30392">
        <source>Low Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30393">
        <source>High Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30394">
        <source>Low Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30395">
        <source>High Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30438">
        <source>out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30430">
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30431">
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30432">
        <source>inverted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30433">
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30434">
        <source>muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30435">
        <source>unmuted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30404">
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30405">
        <source>Level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30406">
        <source>AUTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30254">
        <source>DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30255">
        <source>BGM</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30437">
        <source>stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30436">
        <source>mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30376">
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30375">
        <source>%1 (%2 to %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30440">
        <source>No change</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30441">
        <source>%1 EQ band %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30442">
        <source>%1 %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30445">
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30443">
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30444">
        <source>%1: %2 parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30446">
        <source>%1 parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30329">
        <source>Aux</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30352">
        <source>mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30353">
        <source>stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30370">
        <source>value</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30371">
        <source>%1 (%2 to %3); type a value in the box below and press Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30372">
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30373">
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30449">
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30447">
        <source>%1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30448">
        <source>%1 parameters from %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
